// Lists reloaded and scrolled to their end by the SDK's table, outline and
// collection views, beside the same cell views placed by hand in a plain
// view that replaces the last one: the least a list of that many rows costs.
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/lists/TableColumn.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

#include <any>
#include <vector>

#include "support/Pairs.h"

namespace {

using platform::Rect;
using platform::View;

// A thousand rows per unit of input.
std::int64_t rowsFor(benchmark::State& state) { return 1000 * state.range(0); }

// Shared by the cells handed to the table and outline and by the views placed by hand, so the rows
// have equal sizes. Row n starts at 17 * n by hand, which makes 1,000 rows 17,000 high.
constexpr double rowHeight = 17;

// Serves as data source and delegate at once, so one object must outlive the table's use of it;
// the benchmark keeps it in a local shared pointer.
class Rows final : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Rows(std::int64_t count) : count_(count) {}
    std::int64_t numberOfRowsInTableView(platform::TableView&) override { return count_; }
    std::shared_ptr<View> tableViewViewForTableColumn(platform::TableView&,
                                                      const std::shared_ptr<platform::TableColumn>&,
                                                      std::int64_t) override {
        // Each request allocates a new view, whatever the row or column, so the cost of a cell
        // matches the one byHand pays per row.
        return std::make_shared<View>(Rect{0, 0, 100, rowHeight});
    }

private:
    std::int64_t count_;
};

// A flat tree: the null item stands for the root and holds every item, and no item has children or
// can be expanded. The outline therefore shows as many rows as the table does for the same count.
class Tree final : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    // The items are made once and kept, so repeated reloads are given the same object for the same
    // row and their allocation stays out of the timing.
    explicit Tree(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) items_.push_back(std::make_shared<platform::Object>());
    }
    std::int64_t outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) override {
        return item ? 0 : static_cast<std::int64_t>(items_.size());
    }
    platform::ObjectPtr outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                               const platform::ObjectPtr&) override {
        // The parent is ignored because only the root reports children. The index isn't checked
        // and must lie between 0 and the item count less one.
        return items_[std::size_t(index)];
    }
    bool outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr&) override { return false; }
    std::shared_ptr<View> outlineViewViewForItem(platform::OutlineView&, const platform::ObjectPtr&) override {
        return std::make_shared<View>(Rect{0, 0, 100, rowHeight});
    }

private:
    std::vector<platform::ObjectPtr> items_;
};

// The list in a scroll view, as windows show them.
template <typename List>
std::shared_ptr<platform::ScrollView> scrolled(const std::shared_ptr<List>& list) {
    // The visible height of 300 holds between 17 and 18 rows of 17, far fewer than the thousands
    // in the list, so reaching the last row really takes a scroll.
    auto scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, 300});
    scrollView->setDocumentView(list);
    return scrollView;
}

void tableSdk(benchmark::State& state) {
    const auto count = rowsFor(state);
    auto rows = std::make_shared<Rows>(count);
    auto table = std::make_shared<platform::TableView>(Rect{0, 0, 100, 300});
    table->addTableColumn(std::make_shared<platform::TableColumn>("name"));
    // The delegate is set before the data source, so cells can be supplied as soon as there are
    // rows to show.
    table->setDelegate(rows);
    // Not read again, but the variable keeps the scroll view alive while the loop scrolls the
    // table inside it.
    auto scrollView = scrolled(table);
    table->setDataSource(rows);
    for (auto _ : state) {
        table->reloadData();
        // Rows count from zero, so the last of 1,000 is 999. An input of 0 would ask for row -1.
        table->scrollRowToVisible(count - 1);
        benchmark::DoNotOptimize(table->subviews().size());
    }
}

void outlineSdk(benchmark::State& state) {
    const auto count = rowsFor(state);
    auto tree = std::make_shared<Tree>(count);
    auto outline = std::make_shared<platform::OutlineView>(Rect{0, 0, 100, 300});
    outline->addTableColumn(std::make_shared<platform::TableColumn>("name"));
    outline->setDelegate(tree);
    auto scrollView = scrolled(outline);
    outline->setOutlineDataSource(tree);
    for (auto _ : state) {
        outline->reloadOutline();
        outline->scrollRowToVisible(count - 1);
        benchmark::DoNotOptimize(outline->subviews().size());
    }
}

void collectionSdk(benchmark::State& state) {
    const auto count = rowsFor(state);
    auto collection = std::make_shared<platform::CollectionView>(Rect{0, 0, 100, 300});
    auto scrollView = scrolled(collection);
    // Every element holds the same integer, as only the number of items matters here. The vector
    // is filled outside the loop, so its construction isn't timed.
    std::vector<std::any> content(std::size_t(count), std::any(0));
    for (auto _ : state) {
        collection->setContent(content);
        // Asks for a one-unit square at the bottom edge. The frame is read after setContent so
        // that the target follows any height the new content gives the view; a height of 17,000
        // would put it at 16,999.
        collection->scrollRectToVisible({0, collection->frame().size.height - 1, 1, 1});
        benchmark::DoNotOptimize(collection->subviews().size());
    }
}

// By hand: a fresh document view with one new view per row, put in place
// of the last one and scrolled to its end.
void byHand(benchmark::State& state) {
    const auto count = rowsFor(state);
    auto scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, 300});
    for (auto _ : state) {
        auto document = std::make_shared<View>(Rect{0, 0, 100, rowHeight * double(count)});
        for (std::int64_t row = 0; row < count; ++row) {
            auto cell = std::make_shared<View>(Rect{0, 0, 100, rowHeight});
            cell->setFrame({0, rowHeight * double(row), 100, rowHeight});
            document->addSubview(cell);
        }
        // Attached once all rows are in it, so the scroll view takes one finished document rather
        // than a change per row. It must come before the scroll below, which needs the document to
        // be inside the scroll view.
        scrollView->setDocumentView(document);
        document->scrollRectToVisible({0, rowHeight * double(count - 1), 100, rowHeight});
        benchmark::DoNotOptimize(document->subviews().size());
    }
}

}  // namespace

// All three pairs share byHand, so their ratios are measured against the same baseline and can be
// compared with each other.
ORVEX_BENCH_PAIR(table_reload, tableSdk, byHand);
ORVEX_BENCH_PAIR(outline_reload, outlineSdk, byHand);
ORVEX_BENCH_PAIR(collection_reload, collectionSdk, byHand);
