#pragma once

#include <cbor.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace softkey {

using Bytes = std::vector<std::uint8_t>;

struct CborRelease {
    void operator()(cbor_item_t* item) const { cbor_decref(&item); }
};
using Cbor = std::unique_ptr<cbor_item_t, CborRelease>;

// Items in their shortest encoding, as canonical CBOR asks.
Cbor cborInteger(std::int64_t value);
Cbor cborBytes(const Bytes& bytes);
Cbor cborText(const std::string& text);
Cbor cborBool(bool value);
Cbor cborArray(std::vector<Cbor> items);

// A definite map whose keys come out in canonical order (shorter encodings
// first, then byte-wise), whatever order they were added in.
class CborMapBuilder {
public:
    CborMapBuilder& add(Cbor key, Cbor value);
    CborMapBuilder& add(std::int64_t key, Cbor value) { return add(cborInteger(key), std::move(value)); }
    CborMapBuilder& add(const std::string& key, Cbor value) { return add(cborText(key), std::move(value)); }
    Cbor build();

private:
    std::vector<std::pair<Cbor, Cbor>> pairs_;
};

Bytes cborEncode(const cbor_item_t* item);
// Nothing when the bytes are not exactly one well-formed item.
Cbor cborDecode(const Bytes& bytes, std::size_t offset = 0);

// Readers that answer nothing for a value of another type.
const cbor_item_t* cborMapValue(const cbor_item_t* map, std::int64_t key);
const cbor_item_t* cborMapValue(const cbor_item_t* map, const std::string& key);
std::optional<std::int64_t> cborAsInteger(const cbor_item_t* item);
std::optional<Bytes> cborAsBytes(const cbor_item_t* item);
std::optional<std::string> cborAsText(const cbor_item_t* item);
std::optional<bool> cborAsBool(const cbor_item_t* item);

}  // namespace softkey
