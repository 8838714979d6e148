// Palette files read by the SDK beside nlohmann alone (parse, then take the
// members out), and a palette walked by index beside a vector.
#include <OrvexSDKKit/palettes/VXColorPalette.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "support/Pairs.h"

namespace {

// 64 colours per unit of input, each with light and dark variants.
std::string paletteFile(std::int64_t units) {
    nlohmann::ordered_json colors = nlohmann::ordered_json::array();
    // Exactly fits "#", six hex digits and the terminating zero.
    char hex[8];
    for (std::int64_t i = 0; i < 64 * units; ++i) {
        nlohmann::ordered_json color;
        color["name"] = "Colour " + std::to_string(i);
        // Multiplying by a large odd constant spreads neighbouring indices over the colour range,
        // and the mask keeps the low 24 bits. Index 0 gives "#000000"; index 1 gives 2654435761,
        // or 0x9E3779B1, and so "#3779B1".
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(i * 2654435761u) & 0xFFFFFF);
        color["color"] = hex;
        color["lightColor"] = hex;
        color["darkColor"] = hex;
        colors.push_back(color);
    }
    nlohmann::ordered_json file;
    file["paletteName"] = "Benchmark";
    file["userInterface"] = true;
    file["terminal"] = false;
    file["colors"] = colors;
    return file.dump(2);
}

void readSDK(benchmark::State& state) {
    auto text = paletteFile(state.range(0));
    platform::Data data(text.data(), text.size());
    for (auto _ : state) {
        auto palette = VXColorPalette::withJSONData(data);
        benchmark::DoNotOptimize(palette);
    }
}

struct PlainColor {
    std::string name;
    std::uint32_t color = 0, light = 0, dark = 0;
};

// Skips the leading "#", which from_chars wouldn't accept, so the text must have at least that one
// character. "#3779B1" gives 0x3779B1, and text without a valid digit after the "#" leaves 0.
std::uint32_t hexValue(const std::string& text) {
    std::uint32_t value = 0;
    std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    return value;
}

void readAlternative(benchmark::State& state) {
    auto text = paletteFile(state.range(0));
    for (auto _ : state) {
        // Parsing builds the whole document tree before any member is taken out. Malformed text or
        // a missing member throws, which the generated file doesn't cause.
        auto file = nlohmann::json::parse(text);
        std::string name = file.at("paletteName");
        std::vector<PlainColor> colors;
        for (const auto& color : file.at("colors")) {
            colors.push_back({color.at("name"), hexValue(color.at("color")), hexValue(color.at("lightColor")),
                              hexValue(color.at("darkColor"))});
        }
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(colors);
    }
}

void walkSDK(benchmark::State& state) {
    auto text = paletteFile(state.range(0));
    auto palette = VXColorPalette::withJSONData(platform::Data(text.data(), text.size()));
    for (auto _ : state) {
        // The count is asked for at every step, so the walk times both accessors and not the
        // indexed read alone.
        for (std::int64_t i = 0; i < palette->numberOfColors(); ++i) {
            auto color = palette->colorAtIndex(i);
            benchmark::DoNotOptimize(color);
        }
    }
}

void walkAlternative(benchmark::State& state) {
    auto text = paletteFile(state.range(0));
    // The palette is a temporary that goes at the end of this statement; auto gives the benchmark
    // a vector of its own that outlives it.
    auto colors = VXColorPalette::withJSONData(platform::Data(text.data(), text.size()))->colors();
    for (auto _ : state) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // A copy rather than a reference, so each step includes the cost of copying and
            // releasing one element.
            auto color = colors[i];
            benchmark::DoNotOptimize(color);
        }
    }
}

}  // namespace

ORVEX_BENCH_PAIR(palette_json, readSDK, readAlternative);
ORVEX_BENCH_PAIR(palette_walk, walkSDK, walkAlternative);
