#include <OrvexSDKKit/platform/processes/detail/ConnectionMessage.h>

#include <cstdint>
#include <cstring>

namespace platform::detail {

// A message is a list of texts: a 32-bit count, then each text as a 32-bit
// length and its bytes, all in the machine's byte order (both ends are on
// this machine).
std::string encodeConnectionMessage(const std::vector<std::string>& fields) {
    std::string message;
    auto append = [&](std::uint32_t value) { message.append(reinterpret_cast<const char*>(&value), sizeof value); };
    append(static_cast<std::uint32_t>(fields.size()));
    for (const auto& field : fields) {
        append(static_cast<std::uint32_t>(field.size()));
        message += field;
    }
    return message;
}

// Nothing when the message is not well formed; it comes from another process.
std::optional<std::vector<std::string>> decodeConnectionMessage(const std::string& message) {
    std::size_t offset = 0;
    auto take = [&](std::uint32_t& value) {
        if (message.size() - offset < sizeof value) return false;
        std::memcpy(&value, message.data() + offset, sizeof value);
        offset += sizeof value;
        return true;
    };
    std::uint32_t count = 0;
    if (!take(count) || count > message.size()) return std::nullopt;
    std::vector<std::string> fields;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!take(length) || length > message.size() - offset) return std::nullopt;
        fields.emplace_back(message, offset, length);
        offset += length;
    }
    if (offset != message.size()) return std::nullopt;
    return fields;
}

}  // namespace platform::detail
