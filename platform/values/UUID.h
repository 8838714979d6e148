#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit identifier. Written as 8-4-4-4-12 upper-case hexadecimal digits.
class ORVEXSDKKIT_EXPORT UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUID();  // a new random (version 4) identifier
    explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    static UUID nil();                                             // all zero
    static std::optional<UUID> fromString(std::string_view text);  // either letter case

    const Bytes& bytes() const { return bytes_; }
    std::string uuidString() const;
    bool isNil() const;

    friend bool operator==(const UUID&, const UUID&) = default;
    friend auto operator<=>(const UUID&, const UUID&) = default;

private:
    Bytes bytes_{};
};

}  // namespace platform

template <>
struct ORVEXSDKKIT_EXPORT std::hash<platform::UUID> {
    std::size_t operator()(const platform::UUID& uuid) const noexcept;
};
