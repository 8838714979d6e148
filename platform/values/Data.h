/*
 * Holds bytes as a value: copying a Data copies its vector, and equality compares lengths and
 * contents.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A byte buffer.
class ORVEXSDKKIT_EXPORT Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    Data(const void* bytes, std::size_t size);
    static Data fromString(std::string_view text);  // the text's bytes as they are

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Growing the vector through this reference can reallocate it, which invalidates pointers
    // taken earlier from data().
    std::vector<std::uint8_t>& mutableBytes() { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    // Bytes carry over one to one, zeros included, with no check that they form valid text.
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }
    void append(const Data& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }

    friend bool operator==(const Data&, const Data&) = default;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
