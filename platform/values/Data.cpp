/*
 * Builds byte buffers by copying raw memory or text, so the source may go away afterwards.
 */
#include <OrvexSDKKit/platform/values/Data.h>

namespace platform {

Data::Data(const void* bytes, std::size_t size) {
    auto begin = static_cast<const std::uint8_t*>(bytes);
    bytes_.assign(begin, begin + size);
}

Data Data::fromString(std::string_view text) { return Data(text.data(), text.size()); }

}  // namespace platform
