// A full redraw of a window of controls through the presenter (the model's
// display pass painted into the real window's cairo context, on an X server)
// beside drawing the same window into a bitmap, as a headless host does.
// 25 controls per unit of input: the row at 4 is a 100-control window. Run
// with a display (scripts/bench-ratios.sh gives it one with xvfb-run).
#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <string>

#include "support/Pairs.h"

namespace {

using namespace platform;

// Rows of a label, a text field, a check box, a pop-up-sized button and a push button.
std::shared_ptr<Window> windowOfControls(std::int64_t units) {
    const int rows = static_cast<int>(5 * units);
    auto window = create<Window>(Rect{50, 50, 620, 30.0 * rows + 20});
    window->setTitle("Controls " + std::to_string(units));
    auto content = window->contentView();
    for (int row = 0; row < rows; ++row) {
        const double y = 10 + 30.0 * row;
        auto label = TextField::labelWithString("Setting " + std::to_string(row) + ":");
        label->setFrame({10, y, 90, 22});
        auto field = std::make_shared<TextField>(Rect{105, y, 180, 22});
        field->setStringValue("value " + std::to_string(row));
        auto box = Button::checkboxWithTitle("Enabled", nullptr, "toggle:");
        box->setFrame({295, y, 100, 22});
        box->setState(row % 2 ? controlStateOn : controlStateOff);
        auto choose = Button::buttonWithTitle("Choose…", nullptr, "choose:");
        choose->setFrame({400, y, 100, 26});
        auto apply = Button::buttonWithTitle("Apply", nullptr, "apply:");
        apply->setFrame({510, y, 100, 26});
        for (const ViewPtr& view : std::vector<ViewPtr>{label, field, box, choose, apply}) content->addSubview(view);
    }
    return window;
}

void throughThePresenter(benchmark::State& state) {
    try {
        orvex::gtk::present();
    } catch (const Exception& error) {
        state.SkipWithError(error.reason().c_str());
        return;
    }
    auto window = windowOfControls(state.range(0));
    window->makeKeyAndOrderFront();
    orvex::gtk::runUntil([&] { return orvex::gtk::drawCount(*window).value_or(0) > 0; }, 10);
    for (auto _ : state) {
        const auto drawn = orvex::gtk::drawCount(*window).value_or(0);
        window->contentView()->setNeedsDisplay(true);
        orvex::gtk::runUntil([&] { return orvex::gtk::drawCount(*window).value_or(0) > drawn; }, 10);
    }
    window->close();
    orvex::gtk::stopPresenting();
}

void intoABitmap(benchmark::State& state) {
    auto window = windowOfControls(state.range(0));
    for (auto _ : state) {
        auto bitmap = window->displayIntoBitmap();
        benchmark::DoNotOptimize(bitmap);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(fullRedraw, throughThePresenter, intoABitmap);
