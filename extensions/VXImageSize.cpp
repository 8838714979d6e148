/*
 * Converts between raw numbers, the fixed set of square icon sizes, and their geometric and text
 * forms.
 */
#include <OrvexSDKKit/extensions/VXImageSize.h>

std::optional<VXImageSize> VXImageSizeFromRawValue(std::uint32_t value) {
    switch (value) {
        // Only these exact values pass, with no rounding to a neighbour: 20 gives nothing. A new
        // enum size needs a case here too.
        case 14:
        case 16:
        case 18:
        case 24:
        case 28:
        case 32:
        case 48:
        case 96:
        case 128:
        case 256: return static_cast<VXImageSize>(value);
        default: return std::nullopt;
    }
}

platform::Size cgSize(VXImageSize size) {
    auto side = static_cast<double>(rawValue(size));
    return {side, side};
}

std::string description(VXImageSize size) {
    auto side = std::to_string(rawValue(size));
    return side + "x" + side;
}
