#include <OrvexSDKKit/platform/graphics/ImageFilters.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// The conversions between premultiplied words and straight components, as
// tables: every pixel pass reads them instead of dividing per channel. They
// are filled from the conversions themselves, so they give the same values.
struct PixelTables {
    std::array<std::array<std::uint8_t, 256>, 256> straight{};       // [alpha][premultiplied value]
    std::array<std::array<std::uint8_t, 256>, 256> premultiplied{};  // [alpha][straight value]
    std::array<double, 256> unit{};                                  // value / 255
};

// A component in 0...1 as the nearest byte; halves round up, as lround
// does for values that are not negative. NaN gives 0, as lround's result
// cut to a byte does.
std::uint8_t channel(double value) {
    double scaled = std::clamp(value, 0.0, 1.0) * 255;
    if (std::isnan(scaled)) return 0;
    auto whole = static_cast<unsigned>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - whole >= 0.5 ? 1 : 0));
}

const PixelTables& pixelTables() {
    static const auto& tables = *[] {
        auto* made = new PixelTables;
        for (unsigned alpha = 0; alpha < 256; ++alpha) {
            for (unsigned value = 0; value < 256; ++value) {
                made->straight[alpha][value] = pixelFromPremultipliedWord((alpha << 24) | (value << 16)).red;
                auto byte = static_cast<std::uint8_t>(value);
                made->premultiplied[alpha][value] = static_cast<std::uint8_t>(
                    premultipliedWord({byte, 0, 0, static_cast<std::uint8_t>(alpha)}) >> 16);
            }
            made->unit[alpha] = alpha / 255.0;
        }
        return made;
    }();
    return tables;
}

struct Components {
    std::uint8_t red, green, blue;
};

// Each pixel through `transform`, which maps straight components (bytes) to
// straight components; alpha is kept and fully transparent pixels stay so.
template <class Transform>
BitmapPtr mapPixels(const Bitmap& input, Transform transform) {
    const PixelTables& tables = pixelTables();
    auto output = std::make_shared<Bitmap>(input.width(), input.height());
    std::size_t count = static_cast<std::size_t>(input.width()) * input.height();
    const std::uint32_t* in = input.words();
    std::uint32_t* out = output->words();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word = in[i];
        unsigned alpha = word >> 24;
        if (alpha == 0) {
            out[i] = 0;
            continue;
        }
        const auto& straight = tables.straight[alpha];
        Components result = transform(
            Components{straight[(word >> 16) & 0xFF], straight[(word >> 8) & 0xFF], straight[word & 0xFF]});
        const auto& premultiply = tables.premultiplied[alpha];
        out[i] = (alpha << 24) | (std::uint32_t{premultiply[result.red]} << 16) |
                 (std::uint32_t{premultiply[result.green]} << 8) | premultiply[result.blue];
    }
    return output;
}

// A transform that changes each component on its own: one table per
// component, filled once per call.
struct ComponentTables {
    std::array<std::uint8_t, 256> red, green, blue;
    Components operator()(Components in) const { return {red[in.red], green[in.green], blue[in.blue]}; }
};

template <class Change>
ComponentTables componentTables(Change change) {
    const auto& unit = pixelTables().unit;
    ComponentTables tables{};
    for (unsigned value = 0; value < 256; ++value) {
        tables.red[value] = channel(change(0, unit[value]));
        tables.green[value] = channel(change(1, unit[value]));
        tables.blue[value] = channel(change(2, unit[value]));
    }
    return tables;
}

}  // namespace

BitmapPtr colorMonochrome(const Bitmap& input, const RGBA& color, double intensity) {
    // Luminance needs all three components, so it is worked out per pixel;
    // the weighted components come from tables of the same products.
    std::array<std::array<double, 256>, 3> weighted;
    const auto& unit = pixelTables().unit;
    for (unsigned value = 0; value < 256; ++value) {
        weighted[0][value] = 0.2126 * unit[value];
        weighted[1][value] = 0.7152 * unit[value];
        weighted[2][value] = 0.0722 * unit[value];
    }
    auto mix = [intensity](double original, double shade) { return original + (shade - original) * intensity; };
    return mapPixels(input, [&](Components p) {
        double luminance = weighted[0][p.red] + weighted[1][p.green] + weighted[2][p.blue];
        return Components{channel(mix(unit[p.red], luminance * color.red)),
                          channel(mix(unit[p.green], luminance * color.green)),
                          channel(mix(unit[p.blue], luminance * color.blue))};
    });
}

BitmapPtr multiplyCompositing(const RGBA& color, const Bitmap& background) {
    double a = std::clamp(color.alpha, 0.0, 1.0);
    const double tint[] = {color.red, color.green, color.blue};
    return mapPixels(background, componentTables([&](int component, double value) {
                         return value * (tint[component] * a + 1 - a);
                     }));
}

BitmapPtr colorInvert(const Bitmap& input) {
    return mapPixels(input, componentTables([](int, double value) { return 1 - value; }));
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
