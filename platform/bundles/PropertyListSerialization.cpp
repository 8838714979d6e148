#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>

#include <OrvexSDKKit/platform/bundles/detail/PropertyListCheck.h>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Seconds between 1970 and 2001, where the property list's dates count from.
constexpr double referenceDateOffset = 978307200.0;

// Nesting past this depth is no preferences file but a way to exhaust the
// stack; such a list is refused whole.
constexpr int maximumDepth = 512;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Frees text that libplist handed out.
struct TextDeleter {
    void operator()(char* text) const { std::free(text); }
};

std::string takeText(char* text) {
    std::unique_ptr<char, TextDeleter> owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

// Whether an integer node holds an unsigned value: libplist 2.2 has no
// accessor for the sign, but its writer gives such a value the 16-byte form
// (marker 0x14) that it keeps for unsigned values past the signed range.
bool heldAsUnsigned(plist_t node) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::unique_ptr<char, TextDeleter> owned(bytes);
    constexpr std::size_t headerSize = 8;
    return owned && length > headerSize && static_cast<unsigned char>(owned.get()[headerSize]) == 0x14;
}

// Sets `out` to the node's value; false for a node that has none (or lies
// too deep), which spoils the whole list.
bool convert(plist_t node, int depth, PropertyListValue& out) {
    if (!node || depth > maximumDepth) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            out = PropertyListValue(Number(value != 0));
            return true;
        }
        case PLIST_UINT: {
            // The library keeps every integer in 64 bits; negative ones come
            // back as their two's complement, unsigned ones past the signed
            // range as themselves.
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) && heldAsUnsigned(node))
                out = PropertyListValue(Number(value));
            else
                out = PropertyListValue(Number(static_cast<std::int64_t>(value)));
            return true;
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            out = PropertyListValue(Number(value));
            return true;
        }
        case PLIST_STRING: {
            char* text = nullptr;
            plist_get_string_val(node, &text);
            out = PropertyListValue(takeText(text));
            return true;
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0;
            std::int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            out = PropertyListValue(
                Date::fromTimeIntervalSince1970(referenceDateOffset + seconds + microseconds / 1e6));
            return true;
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            std::unique_ptr<char, TextDeleter> owned(bytes);
            out = PropertyListValue(Data(owned.get(), owned ? static_cast<std::size_t>(length) : 0));
            return true;
        }
        case PLIST_UID: {
            std::uint64_t value = 0;
            plist_get_uid_val(node, &value);
            out = PropertyListValue(PropertyListUID{value});
            return true;
        }
        case PLIST_ARRAY: {
            // The iterator, not the index: libplist finds an item of a binary
            // list by walking from the first one.
            PropertyListValue::Array array;
            array.reserve(plist_array_get_size(node));
            plist_array_iter iterator = nullptr;
            plist_array_new_iter(node, &iterator);
            std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
            for (;;) {
                plist_t item = nullptr;
                plist_array_next_item(node, iterator, &item);
                if (!item) break;
                if (!convert(item, depth + 1, array.emplace_back())) return false;
            }
            out = PropertyListValue(std::move(array));
            return true;
        }
        case PLIST_DICT: {
            PropertyListValue::Dictionary dictionary;
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, iterator, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                if (!convert(value, depth + 1, dictionary[takeText(key)])) return false;
            }
            out = PropertyListValue(std::move(dictionary));
            return true;
        }
        default: return false;
    }
}

}  // namespace

std::optional<PropertyListValue> propertyListWithData(const Data& data) {
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    // libplist trusts what it reads and frees what it made recursively, so
    // both formats are checked before it sees them: the structure of a
    // binary list, the element nesting of an XML one.
    const auto* text = reinterpret_cast<const char*>(data.data());
    const auto size = static_cast<std::uint32_t>(data.size());
    plist_t root = nullptr;
    if (plist_is_binary(text, size)) {
        if (!detail::binaryPropertyListIsSound(data.bytes(), maximumDepth)) return std::nullopt;
        plist_from_bin(text, size, &root);
    } else {
        // Elements: the plist element, the top value at depth 0, and one more
        // per level of values.
        if (!detail::xmlPropertyListIsPlain(std::string_view(text, size), maximumDepth + 2)) return std::nullopt;
        plist_from_xml(text, size, &root);
    }
    PlistPtr owned(root);
    PropertyListValue value;
    if (!convert(root, 0, value)) return std::nullopt;
    return value;
}

}  // namespace platform
