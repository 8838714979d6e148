#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One pixel as 8-bit red, green, blue and alpha, not premultiplied.
struct ORVEXSDKKIT_EXPORT Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// A grid of pixels: 8 bits per sample, 4 samples per pixel with alpha, rows
// top to bottom. Pixels are held premultiplied in native 32-bit ARGB words,
// the layout the drawing library works on, with no padding between rows.
//
// Outside data is bounded: no bitmap has more than maximumPixelCount pixels
// or a side longer than maximumSide, so a file that declares a giant size is
// refused before anything is allocated.
class ORVEXSDKKIT_EXPORT Bitmap {
public:
    static constexpr std::int64_t maximumSide = 16384;
    static constexpr std::int64_t maximumPixelCount = std::int64_t{1} << 26;  // 8192 x 8192

    static bool acceptsSize(std::int64_t width, std::int64_t height);
    // A transparent bitmap; nothing when the size is empty or over the limits.
    static std::shared_ptr<Bitmap> create(std::int64_t width, std::int64_t height);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerComponent() const { return 8; }
    int bitsPerPixel() const { return 32; }
    int bytesPerRow() const { return width_ * 4; }

    // (0, 0) is the top-left pixel; positions outside give a transparent pixel
    // and are not written.
    Pixel pixelAt(int x, int y) const;
    void setPixel(int x, int y, Pixel pixel);
    void fill(Pixel pixel);

    // Premultiplied ARGB words, row by row.
    std::uint32_t* words() { return words_.data(); }
    const std::uint32_t* words() const { return words_.data(); }

    std::shared_ptr<Bitmap> copy() const { return std::make_shared<Bitmap>(*this); }

    Bitmap(int width, int height);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> words_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

// Conversions between a pixel and its premultiplied ARGB word.
ORVEXSDKKIT_EXPORT std::uint32_t premultipliedWord(Pixel pixel);
ORVEXSDKKIT_EXPORT Pixel pixelFromPremultipliedWord(std::uint32_t word);

}  // namespace platform
