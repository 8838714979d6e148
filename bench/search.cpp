// The searchable pop-up's filter over menus of 1,000, 4,000 and 16,000
// items, beside an ICU fold-and-search loop over the same titles.
#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>

#include <string>
#include <vector>

#include "support/FoldSearch.h"
#include "support/Pairs.h"
#include "support/PlainLocalizer.h"

namespace {

// Titles as a list of servers has them, one in sixteen not in ASCII.
std::vector<std::string> titles(benchmark::State& state) {
    std::vector<std::string> list;
    for (std::int64_t i = 0; i < 1000 * state.range(0); ++i)
        list.push_back("Server " + std::to_string(i) + (i % 16 == 0 ? " Z\u00FCrich" : " Production"));
    return list;
}

const std::string pattern = "PRODUCTION 1";

void sdk(benchmark::State& state) {
    auto popUp = platform::create<VXSearchablePopUpButton>(platform::Rect{0, 0, 200, 26}, false);
    popUp->addItemsWithTitles(titles(state));
    // A search item of the bench's own, whose typing the pop-up hears.
    auto controller = std::make_shared<VXSearchMenuItemViewController>(std::make_shared<bench::PlainLocalizer>());
    auto item = std::make_shared<platform::MenuItem>("", "", "");
    item->setView(controller->view());
    popUp->menu()->insertItem(item, 0);
    for (auto _ : state) {
        popUp->searchMenuItemViewController(*controller, pattern);
        benchmark::DoNotOptimize(popUp->menu()->items()[2]->isHidden());
    }
}

void foldAndSearch(benchmark::State& state) {
    const auto list = titles(state);
    for (auto _ : state) benchmark::DoNotOptimize(bench::countFoldedMatches(list, pattern));
}

}  // namespace

ORVEX_BENCH_PAIR(popup_search_filter, sdk, foldAndSearch);
