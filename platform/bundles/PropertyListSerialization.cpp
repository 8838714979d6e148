#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>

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
            // back as their two's complement.
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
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
            PropertyListValue::Array array;
            std::uint32_t size = plist_array_get_size(node);
            array.reserve(size);
            for (std::uint32_t i = 0; i < size; ++i) {
                if (!convert(plist_array_get_item(node, i), depth + 1, array.emplace_back())) return false;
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
        default:
            return false;
    }
}

}  // namespace

std::optional<PropertyListValue> propertyListWithData(const Data& data) {
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    PlistPtr owned(root);
    PropertyListValue value;
    if (!convert(root, 0, value)) return std::nullopt;
    return value;
}

}  // namespace platform
