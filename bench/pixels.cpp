// Pixel passes of the image model beside plain integer loops that do the same
// work on the same premultiplied pixels (unpremultiply, change, premultiply).
#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/platform/graphics/ImageFilters.h>

#include <cstdint>
#include <vector>

#include "support/Pairs.h"

namespace {

using platform::Bitmap;

// 64 × 64 pixels per unit of input, of every alpha and colour.
std::shared_ptr<Bitmap> pixels(std::int64_t units) {
    // Units count pixels, not side length: 1 gives 64 × 64, 4 gives 128 × 128 (four times as many)
    // and 16 gives 256 × 256. Any other value also gets 256, so the pixel count is only in
    // proportion for those three.
    int side = 64 * (units == 1 ? 1 : units == 4 ? 2 : 4);
    auto bitmap = Bitmap::create(side, side);
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The fixed seed and the wrapping 32-bit arithmetic give the same pixels on every run,
            // so both sides of a pair see the same image.
            seed = seed * 1103515245 + 12345;
            auto value = seed >> 8;
            bitmap->setPixel(x, y,
                             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(seed >> 3)});
        }
    return bitmap;
}

// Adding half the divisor rounds to the nearest value, and the limit of 255 covers a channel
// larger than its alpha. Alpha must not be zero. With value 64 and alpha 128 it is (16320 + 64) /
// 128 = 128, which premultiply turns back into 64.
unsigned unpremultiply(unsigned value, unsigned alpha) { return std::min(255u, (value * 255 + alpha / 2) / alpha); }
unsigned premultiply(unsigned value, unsigned alpha) { return (value * alpha + 127) / 255; }

// The integer loop: each channel through `change`, alpha kept.
template <class Change>
std::vector<std::uint32_t> integerPass(const Bitmap& input, Change change) {
    std::size_t count = static_cast<std::size_t>(input.width()) * input.height();
    // Starts at zero, so the fully transparent pixels skipped below come out as transparent black.
    std::vector<std::uint32_t> output(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto word = input.words()[i];
        unsigned alpha = word >> 24;
        // Must come before the unpremultiply calls, which divide by alpha.
        if (alpha == 0) continue;
        // A word holds alpha in its top byte, then red, green and blue; the result is packed in
        // the same order.
        unsigned r = unpremultiply((word >> 16) & 0xFF, alpha), g = unpremultiply((word >> 8) & 0xFF, alpha),
                 b = unpremultiply(word & 0xFF, alpha);
        change(r, g, b);
        output[i] = (alpha << 24) | (premultiply(r, alpha) << 16) | (premultiply(g, alpha) << 8) |
                    premultiply(b, alpha);
    }
    return output;
}

void monochromeIntegers(unsigned& r, unsigned& g, unsigned& b) {
    // The weights add up to 256, so the shift by 8 keeps white at 255 and the result can't exceed
    // the byte range.
    unsigned luminance = (r * 54 + g * 183 + b * 19) >> 8;  // Rec. 709 in 8-bit fixed point
    // Scales by 191 / 255, about the 0.75 of the grey given to the SDK's filter, so white becomes
    // 191.
    r = g = b = luminance * 191 / 255;
}

template <class Pass>
void run(benchmark::State& state, Pass pass) {
    // The bitmap is made once and passed as const, so each iteration starts from the same pixels
    // and none works on an earlier result.
    auto input = pixels(state.range(0));
    for (auto _ : state) {
        auto output = pass(*input);
        benchmark::DoNotOptimize(output);
    }
    // Four bytes per pixel, counted once per iteration even when a pass runs over the image twice:
    // 64 × 64 gives 16,384 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * input->width() * input->height() * 4);
}

// The integer loops repeat these colours as constants: 191 for the grey, and 128 for the green of
// the orange. A change here needs the same change there, or the two sides no longer do the same
// work.
const platform::RGBA grey{0.75, 0.75, 0.75, 1.0};
const platform::RGBA orange{1.0, 0.5, 0.0, 1.0};

void monochromeSDK(benchmark::State& state) {
    run(state, [](const Bitmap& input) { return platform::colorMonochrome(input, grey, 1.0); });
}
void monochromeAlternative(benchmark::State& state) {
    run(state, [](const Bitmap& input) { return integerPass(input, monochromeIntegers); });
}

void invertSDK(benchmark::State& state) {
    run(state, [](const Bitmap& input) { return platform::colorInvert(input); });
}
void invertAlternative(benchmark::State& state) {
    run(state, [](const Bitmap& input) {
        // Works on unpremultiplied channels, which are at most 255, so the unsigned subtraction
        // can't wrap.
        return integerPass(input, [](unsigned& r, unsigned& g, unsigned& b) { r = 255 - r, g = 255 - g, b = 255 - b; });
    });
}

void multiplySDK(benchmark::State& state) {
    run(state, [](const Bitmap& input) { return platform::multiplyCompositing(orange, input); });
}
void multiplyAlternative(benchmark::State& state) {
    run(state, [](const Bitmap& input) {
        // Multiplies by orange: red times 1 stays as it is, green is scaled by 128 / 255 (200
        // becomes 100) and blue times 0 is 0.
        return integerPass(input, [](unsigned& r, unsigned& g, unsigned& b) { g = g * 128 / 255, b = 0, (void)r; });
    });
}

// Tinting a bitmap: the monochrome pass, then the multiply pass.
void tintSDK(benchmark::State& state) {
    auto tint = platform::Color::sRGB(1.0, 0.5, 0.0);
    std::shared_ptr<platform::BitmapImageRep> representation;
    run(state, [&](const Bitmap& input) {
        // The bitmap only exists inside run, so the representation is made on the first pass and
        // reused afterwards. That first iteration also pays for the copy.
        if (!representation) representation = std::make_shared<platform::BitmapImageRep>(input.copy());
        return vx_tintedImageRepresentation(*representation, *tint);
    });
}
void tintAlternative(benchmark::State& state) {
    run(state, [](const Bitmap& input) {
        auto grey = integerPass(input, monochromeIntegers);
        // integerPass returns bare words but reads a Bitmap, so the grey result is copied into one
        // between the passes, and that copy is part of the time.
        Bitmap copy(input.width(), input.height());
        std::copy(grey.begin(), grey.end(), copy.words());
        return integerPass(copy, [](unsigned& r, unsigned& g, unsigned& b) { g = g * 128 / 255, b = 0, (void)r; });
    });
}

}  // namespace

ORVEX_BENCH_PAIR(monochrome, monochromeSDK, monochromeAlternative);
ORVEX_BENCH_PAIR(invert, invertSDK, invertAlternative);
ORVEX_BENCH_PAIR(multiply, multiplySDK, multiplyAlternative);
ORVEX_BENCH_PAIR(tint, tintSDK, tintAlternative);
