/*
 * Builds, encodes and reads CBOR items with libcbor, holding owned items in a smart pointer.
 * Integers get the narrowest width, and maps are sorted by their encoded keys when built. The
 * readers accept null and answer nothing on a null or mismatched item, so a map lookup can be
 * passed straight into a conversion. Lookups lend a pointer into the map, while the conversions
 * return copies.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyCbor.h>

#include <algorithm>
#include <cstdlib>

namespace softkey {

namespace {

// libcbor folds values up to 23 into the head byte when it serializes, so 8 bits is the smallest
// case needed. 300 takes the 16-bit form.
Cbor unsignedItem(std::uint64_t value) {
    if (value <= 0xff) return Cbor(cbor_build_uint8(static_cast<std::uint8_t>(value)));
    if (value <= 0xffff) return Cbor(cbor_build_uint16(static_cast<std::uint16_t>(value)));
    if (value <= 0xffffffffu) return Cbor(cbor_build_uint32(static_cast<std::uint32_t>(value)));
    return Cbor(cbor_build_uint64(value));
}

Cbor negativeItem(std::uint64_t magnitude) {  // encodes -1 - magnitude
    if (magnitude <= 0xff) return Cbor(cbor_build_negint8(static_cast<std::uint8_t>(magnitude)));
    if (magnitude <= 0xffff) return Cbor(cbor_build_negint16(static_cast<std::uint16_t>(magnitude)));
    if (magnitude <= 0xffffffffu) return Cbor(cbor_build_negint32(static_cast<std::uint32_t>(magnitude)));
    return Cbor(cbor_build_negint64(magnitude));
}

}  // namespace

Cbor cborInteger(std::int64_t value) {
    if (value >= 0) return unsignedItem(static_cast<std::uint64_t>(value));
    // Adding one before negating avoids overflow: INT64_MIN becomes INT64_MAX. -7 is stored as 6.
    return negativeItem(static_cast<std::uint64_t>(-(value + 1)));
}

Cbor cborBytes(const Bytes& bytes) { return Cbor(cbor_build_bytestring(bytes.data(), bytes.size())); }

Cbor cborText(const std::string& text) { return Cbor(cbor_build_stringn(text.data(), text.size())); }

Cbor cborBool(bool value) { return Cbor(cbor_build_bool(value)); }

Cbor cborArray(std::vector<Cbor> items) {
    Cbor array(cbor_new_definite_array(items.size()));
    // The array takes a reference of its own, so the items stay alive when the vector releases its
    // references.
    for (auto& item : items) cbor_array_push(array.get(), item.get());
    return array;
}

CborMapBuilder& CborMapBuilder::add(Cbor key, Cbor value) {
    pairs_.emplace_back(std::move(key), std::move(value));
    return *this;
}

Cbor CborMapBuilder::build() {
    // Sorting works on encoded keys paired with their index, so each key is encoded once and the
    // pairs stay in place.
    std::vector<std::pair<Bytes, std::size_t>> order;
    for (std::size_t i = 0; i < pairs_.size(); ++i) order.emplace_back(cborEncode(pairs_[i].first.get()), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // Keys 24, -1, 3 and 1 encode as 18 18, 20, 03 and 01 in hex, so they come out as 1, 3,
        // -1, 24.
        if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
        return a.first < b.first;
    });
    Cbor map(cbor_new_definite_map(pairs_.size()));
    for (const auto& [encoded, index] : order)
        cbor_map_add(map.get(), cbor_pair{pairs_[index].first.get(), pairs_[index].second.get()});
    // The map holds its own references by now; clearing leaves it the owner and the builder empty
    // for another use.
    pairs_.clear();
    return map;
}

Bytes cborEncode(const cbor_item_t* item) {
    unsigned char* buffer = nullptr;
    std::size_t capacity = 0;
    const std::size_t length = cbor_serialize_alloc(item, &buffer, &capacity);
    Bytes out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

Cbor cborDecode(const Bytes& bytes, std::size_t offset) {
    // Also keeps the subtractions below from wrapping around.
    if (offset >= bytes.size()) return nullptr;
    cbor_load_result result{};
    Cbor item(cbor_load(bytes.data() + offset, bytes.size() - offset, &result));
    // Leftover bytes are refused: with 5 bytes and offset 1, the item must take up exactly 4.
    if (!item || result.error.code != CBOR_ERR_NONE || result.read != bytes.size() - offset) return nullptr;
    return item;
}

// The result belongs to the map and is valid while the map lives. If a key occurs twice, the first
// match is returned; a key of another type reads as nothing and so never matches.
const cbor_item_t* cborMapValue(const cbor_item_t* map, std::int64_t key) {
    if (!map || !cbor_isa_map(map)) return nullptr;
    const cbor_pair* pairs = cbor_map_handle(map);
    for (std::size_t i = 0; i < cbor_map_size(map); ++i)
        if (cborAsInteger(pairs[i].key) == key) return pairs[i].value;
    return nullptr;
}

const cbor_item_t* cborMapValue(const cbor_item_t* map, const std::string& key) {
    if (!map || !cbor_isa_map(map)) return nullptr;
    const cbor_pair* pairs = cbor_map_handle(map);
    for (std::size_t i = 0; i < cbor_map_size(map); ++i)
        if (cborAsText(pairs[i].key) == key) return pairs[i].value;
    return nullptr;
}

std::optional<std::int64_t> cborAsInteger(const cbor_item_t* item) {
    if (!item) return std::nullopt;
    if (cbor_isa_uint(item)) {
        const auto value = cbor_get_int(item);
        // Larger values have no signed 64-bit form, so they read as nothing instead of turning
        // negative.
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (cbor_isa_negint(item)) {
        const auto magnitude = cbor_get_int(item);
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        // Cannot overflow: the largest accepted magnitude, INT64_MAX, gives exactly INT64_MIN.
        return -1 - static_cast<std::int64_t>(magnitude);
    }
    return std::nullopt;
}

std::optional<Bytes> cborAsBytes(const cbor_item_t* item) {
    // An indefinite string is kept as separate chunks, so its handle does not point at plain
    // bytes.
    if (!item || !cbor_isa_bytestring(item) || !cbor_bytestring_is_definite(item)) return std::nullopt;
    const auto* data = cbor_bytestring_handle(item);
    return Bytes(data, data + cbor_bytestring_length(item));
}

std::optional<std::string> cborAsText(const cbor_item_t* item) {
    if (!item || !cbor_isa_string(item) || !cbor_string_is_definite(item)) return std::nullopt;
    // The length is passed explicitly, so zero bytes inside the text are kept.
    return std::string(reinterpret_cast<const char*>(cbor_string_handle(item)), cbor_string_length(item));
}

std::optional<bool> cborAsBool(const cbor_item_t* item) {
    if (!item || !cbor_is_bool(item)) return std::nullopt;
    return cbor_get_bool(item);
}

}  // namespace softkey
