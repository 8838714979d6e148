/*
 * Edits an ordered cipher list by copying it, changing the copy and handing it back through the
 * virtual setCiphers, so that an overridden setter sees the edit. The constructor puts the same
 * pointers into the current and the default list. A reset can therefore bring back order and
 * membership from the defaults, but has to rewrite the enabled flags in the shared ciphers.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherCategory.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

// Indexes are preconditions: a caller past them has lost track of the list.
void requireIndex(std::int64_t index, std::size_t count, bool endAllowed, const char* operation) {
    // The sign is tested before the cast, which would turn -1 into a huge number. With 3 ciphers,
    // index 3 passes only if endAllowed is set.
    const bool inside = index >= 0 && (endAllowed ? static_cast<std::uint64_t>(index) <= count
                                                  : static_cast<std::uint64_t>(index) < count);
    if (!inside)
        platform::fatal(std::string("VXSSHCipherCategory.") + operation + ": index " + std::to_string(index) +
                        " is out of range for " + std::to_string(count) + " ciphers");
}

}  // namespace

VXSSHCipherCategory::VXSSHCipherCategory(std::string identifier, std::string name, std::vector<VXSSHCipherPtr> ciphers)
    : identifier_(std::move(identifier)),
      name_(std::move(name)),
      ciphers_(ciphers),
      cipherDefaults_(std::move(ciphers)) {}

std::size_t VXSSHCipherCategory::numberOfEnabledCiphers() const {
    const auto& list = ciphers();
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const VXSSHCipherPtr& c) { return c && c->enabled(); }));
}

void VXSSHCipherCategory::resetToDefaults() {
    // Passed as a copy, so later edits of the current list leave the defaults intact.
    setCiphers(cipherDefaults_);
    for (const auto& cipher : cipherDefaults_)
        if (cipher) cipher->setEnabled(cipher->secure());
}

void VXSSHCipherCategory::insertCipher(VXSSHCipherPtr cipher, std::int64_t index) {
    auto list = ciphers();
    requireIndex(index, list.size(), true, "insertCipher");
    list.insert(list.begin() + index, std::move(cipher));
    setCiphers(std::move(list));
}

void VXSSHCipherCategory::removeCipher(std::int64_t index) {
    auto list = ciphers();
    requireIndex(index, list.size(), false, "removeCipher");
    list.erase(list.begin() + index);
    setCiphers(std::move(list));
}

VXSSHCipherPtr VXSSHCipherCategory::cipher(std::int64_t index) const {
    const auto& list = ciphers();
    requireIndex(index, list.size(), false, "cipherAt");
    return list[static_cast<std::size_t>(index)];
}
