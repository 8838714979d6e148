#include <OrvexSDKKit/platform/graphics/ImageFilters.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {
namespace {

struct Straight {
    double red, green, blue, alpha;
};

Straight straight(std::uint32_t word) {
    auto p = pixelFromPremultipliedWord(word);
    return {p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0};
}

std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

std::uint32_t word(const Straight& s) {
    return premultipliedWord({channel(s.red), channel(s.green), channel(s.blue), channel(s.alpha)});
}

BitmapPtr mapPixels(const Bitmap& input, const std::function<Straight(Straight)>& transform) {
    auto output = std::make_shared<Bitmap>(input.width(), input.height());
    std::size_t count = static_cast<std::size_t>(input.width()) * input.height();
    for (std::size_t i = 0; i < count; ++i) {
        auto in = input.words()[i];
        output->words()[i] = (in >> 24) == 0 ? 0 : word(transform(straight(in)));
    }
    return output;
}

}  // namespace

BitmapPtr colorMonochrome(const Bitmap& input, const RGBA& color, double intensity) {
    return mapPixels(input, [&](Straight p) {
        double luminance = 0.2126 * p.red + 0.7152 * p.green + 0.0722 * p.blue;
        auto mix = [&](double original, double shade) { return original + (shade - original) * intensity; };
        return Straight{mix(p.red, luminance * color.red), mix(p.green, luminance * color.green),
                        mix(p.blue, luminance * color.blue), p.alpha};
    });
}

BitmapPtr multiplyCompositing(const RGBA& color, const Bitmap& background) {
    double a = std::clamp(color.alpha, 0.0, 1.0);
    return mapPixels(background, [&](Straight p) {
        auto blend = [&](double tint, double value) { return value * (tint * a + 1 - a); };
        return Straight{blend(color.red, p.red), blend(color.green, p.green), blend(color.blue, p.blue), p.alpha};
    });
}

BitmapPtr colorInvert(const Bitmap& input) {
    return mapPixels(input, [](Straight p) { return Straight{1 - p.red, 1 - p.green, 1 - p.blue, p.alpha}; });
}

BitmapPtr maskedByAlpha(const Bitmap& input, const Bitmap& mask) {
    auto output = std::make_shared<Bitmap>(input.width(), input.height());
    for (int y = 0; y < input.height(); ++y) {
        int my = static_cast<int>(static_cast<std::int64_t>(y) * mask.height() / input.height());
        for (int x = 0; x < input.width(); ++x) {
            int mx = static_cast<int>(static_cast<std::int64_t>(x) * mask.width() / input.width());
            unsigned coverage = mask.words()[static_cast<std::size_t>(my) * mask.width() + mx] >> 24;
            auto in = input.words()[static_cast<std::size_t>(y) * input.width() + x];
            // Scaling every premultiplied channel scales the alpha too.
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned value = (in >> shift) & 0xFF;
                out |= ((value * coverage + 127) / 255) << shift;
            }
            output->words()[static_cast<std::size_t>(y) * input.width() + x] = out;
        }
    }
    return output;
}

}  // namespace platform
