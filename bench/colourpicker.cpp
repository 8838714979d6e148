// The colour picker button opened over palettes of 256, 1,024 and 4,096
// colours, beside the same number of swatch views placed by hand in a
// popover's worth of view; and opened again, beside those swatches put in a
// window again.
#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <string>

#include "support/Pairs.h"

namespace {

using platform::Rect;

// 256 colours per unit of input, in palettes of 64.
std::int64_t coloursFor(benchmark::State& state) { return 256 * state.range(0); }

// Built in steps: GCC 12 at -O3 takes a `+` on texts for an overlapping copy.
std::string numbered(char letter, std::int64_t number) {
    std::string text(1, letter);
    text.append(std::to_string(number));
    return text;
}

VXColorPaletteCollectionPtr palettes(std::int64_t colours) {
    std::vector<VXColorPalettePtr> list;
    for (std::int64_t i = 0; i < colours; ++i) {
        if (i % 64 == 0) list.push_back(std::make_shared<VXColorPalette>(numbered('P', i), true, false));
        const double shade = double(i % 256) / 255;
        list.back()->addColor(
            std::make_shared<VXColor>(numbered('C', i), platform::Color::sRGB(shade, 1 - shade, 0.5)));
    }
    return std::make_shared<VXColorPaletteCollection>(list);
}

std::shared_ptr<platform::Window> windowWith(const std::shared_ptr<platform::View>& view) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 300, 300});
    window->setContentView(std::make_shared<platform::View>(Rect{0, 0, 300, 300}));
    view->setFrame({20, 20, 20, 20});
    window->contentView()->addSubview(view);
    window->makeKeyAndOrderFront();
    return window;
}

// Each pass opens a button's picker for the first time, as the alternative
// places fresh swatches each pass: the list is built on the first opening
// and kept for the next. The button's set-up and its closing and release are
// left out of the time.
void sdk(benchmark::State& state) {
    const auto collection = palettes(coloursFor(state));
    auto window = windowWith(std::make_shared<platform::View>());
    for (auto _ : state) {
        state.PauseTiming();
        auto button = platform::create<VXColorPickerButton>(Rect{20, 20, 20, 20}, collection);
        window->contentView()->addSubview(button);
        state.ResumeTiming();
        button->performClick();
        benchmark::DoNotOptimize(button->colorPickerPopover());
        state.PauseTiming();
        if (auto popover = button->colorPickerPopover()) popover->close();
        button->removeFromSuperview();
        button.reset();
        state.ResumeTiming();
    }
}

// Opening it again: the list built on the first opening shown once more,
// beside the same swatches, built by hand, put in a window again.
void sdkAgain(benchmark::State& state) {
    auto button = platform::create<VXColorPickerButton>(Rect{}, palettes(coloursFor(state)));
    auto window = windowWith(button);
    button->performClick();
    for (auto _ : state) {
        state.PauseTiming();
        if (auto popover = button->colorPickerPopover()) popover->close();
        state.ResumeTiming();
        button->performClick();
        benchmark::DoNotOptimize(button->colorPickerPopover());
    }
}

// By hand: one colour view per colour, lit on hover as the picker's are, in
// rows of eight, in a fresh view.
std::shared_ptr<platform::View> swatches(const VXColorPaletteCollection& collection, std::int64_t colours) {
    auto content = std::make_shared<platform::View>(Rect{0, 0, 230, 24 * double(colours / 8 + 1)});
    std::int64_t index = 0;
    for (const auto& palette : collection.colorPalettes())
        for (const auto& colour : palette->colors()) {
            auto swatch = std::make_shared<VXColorView>(Rect{double(index % 8) * 24, double(index / 8) * 24, 22, 22});
            swatch->setEnableHighlighting(true);
            swatch->setColor(colour->color());
            content->addSubview(swatch);
            ++index;
        }
    return content;
}

void byHand(benchmark::State& state) {
    const auto colours = coloursFor(state);
    auto collection = palettes(colours);
    for (auto _ : state) benchmark::DoNotOptimize(swatches(*collection, colours)->subviews().size());
}

void byHandAgain(benchmark::State& state) {
    const auto colours = coloursFor(state);
    auto content = swatches(*palettes(colours), colours);
    auto window = windowWith(std::make_shared<platform::View>());
    for (auto _ : state) {
        state.PauseTiming();
        content->removeFromSuperview();
        state.ResumeTiming();
        window->contentView()->addSubview(content);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(colour_picker_open, sdk, byHand);
ORVEX_BENCH_PAIR(colour_picker_reopen, sdkAgain, byHandAgain);
