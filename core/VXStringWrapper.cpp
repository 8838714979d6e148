/*
 * Compares and hashes identifiers by a canonical form that is worked out once, at construction, so
 * later comparisons between two identifiers need no Unicode work.
 */
#include <OrvexSDKKit/core/VXStringWrapper.h>

#include <algorithm>
#include <functional>

#include <OrvexSDKKit/platform/text/Text.h>

namespace {

std::string canonicalForm(std::string_view text) {
    // Plain ASCII is its own canonical form; most identifiers are.
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(text) : platform::canonicalDecomposition(text);
}

}  // namespace

// Each member is computed from the one before it, so the order in which the header declares the
// three fields matters.
VXStringWrapper::VXStringWrapper(std::string rawValue)
    : rawValue_(std::move(rawValue)),
      canonical_(canonicalForm(rawValue_)),
      hash_(std::hash<std::string>{}(canonical_)) {}

bool VXStringWrapper::isEqual(const platform::Object& other) const {
    if (&other == this) return true;
    auto wrapper = dynamic_cast<const VXStringWrapper*>(&other);
    return wrapper && wrapper->canonical_ == canonical_;
}

bool VXStringWrapper::isEqual(const std::shared_ptr<const platform::Object>& other) const {
    return other && isEqual(*other);
}

// The text is brought to canonical form on each call: "e" plus a combining acute accent equals the
// single character "é".
bool VXStringWrapper::isEqual(std::string_view text) const { return canonicalForm(text) == canonical_; }

std::size_t VXStringWrapper::hashOf(std::string_view text) { return std::hash<std::string>{}(canonicalForm(text)); }
