/*
 * Stores pixels as premultiplied ARGB words and converts them to and from plain 8-bit samples,
 * checking sizes before allocation and coordinates on each single-pixel access.
 */
#include <OrvexSDKKit/platform/graphics/Bitmap.h>

namespace platform {
namespace {

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// leaves the value unchanged.
std::uint8_t multiply(unsigned value, unsigned alpha) { return static_cast<std::uint8_t>((value * alpha + 127) / 255); }

}  // namespace

bool Bitmap::acceptsSize(std::int64_t width, std::int64_t height) {
    // The sides are checked before the product, which therefore cannot overflow. 16384 by 4096 is
    // just accepted; 16384 by 8192 is refused.
    return width > 0 && height > 0 && width <= maximumSide && height <= maximumSide &&
           width * height <= maximumPixelCount;
}

std::shared_ptr<Bitmap> Bitmap::create(std::int64_t width, std::int64_t height) {
    if (!acceptsSize(width, height)) return nullptr;
    return std::make_shared<Bitmap>(static_cast<int>(width), static_cast<int>(height));
}

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), words_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

Pixel Bitmap::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixelFromPremultipliedWord(words_[static_cast<std::size_t>(y) * width_ + x]);
}

void Bitmap::setPixel(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    words_[static_cast<std::size_t>(y) * width_ + x] = premultipliedWord(pixel);
}

void Bitmap::fill(Pixel pixel) {
    auto word = premultipliedWord(pixel);
    for (auto& w : words_) w = word;
}

std::uint32_t premultipliedWord(Pixel p) {
    return (std::uint32_t{p.alpha} << 24) | (std::uint32_t{multiply(p.red, p.alpha)} << 16) |
           (std::uint32_t{multiply(p.green, p.alpha)} << 8) | multiply(p.blue, p.alpha);
}

// Low alpha loses precision: 200 at alpha 128 is stored as 100 and comes back as 199.
Pixel pixelFromPremultipliedWord(std::uint32_t word) {
    unsigned alpha = word >> 24;
    // Avoids dividing by zero; the colour under a fully transparent pixel is not recoverable.
    if (alpha == 0) return {};
    auto unpremultiply = [alpha](unsigned value) {
        unsigned result = (value * 255 + alpha / 2) / alpha;
        // A sample greater than its alpha, possible through words(), would exceed 255: 200 at
        // alpha 100 gives 510.
        return static_cast<std::uint8_t>(result > 255 ? 255 : result);
    };
    return {unpremultiply((word >> 16) & 0xFF), unpremultiply((word >> 8) & 0xFF), unpremultiply(word & 0xFF),
            static_cast<std::uint8_t>(alpha)};
}

}  // namespace platform
