/*
 * Exercises a table view through its data source and delegate: making cells, reloading, inserting
 * and removing rows, selecting and clicking. The fixture registers a cell factory; when the table
 * wants a view, the delegate gets a cell through makeView and writes its column and row into it,
 * so a test can tell which cell it holds. Tests change the row count first and then tell the
 * table, and a shared counter shows when the delegate heard of a new selection. A last test covers
 * a window controller that builds its window by name.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/windows/WindowController.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::TableView;
using Rows = std::vector<std::int64_t>;

// Five rows, each cell a text of its row and column; row 3 refuses selection.
struct Rows5 : platform::TableViewDataSource, platform::TableViewDelegate {
    std::int64_t numberOfRowsInTableView(TableView&) override { return count; }
    bool tableViewShouldSelectRow(TableView&, std::int64_t row) override { return row != 3; }
    void tableViewSelectionDidChange(TableView&) override { ++changes; }
    std::shared_ptr<platform::View> tableViewViewForTableColumn(TableView& table,
                                                                const platform::TableColumnPtr& column,
                                                                std::int64_t row) override {
        // The result is used without a check, so a factory for "cell" that makes a cell with a
        // text field must be registered before the table asks for views.
        auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.makeView("cell"));
        cell->textField()->setStringValue(column->identifier() + std::to_string(row));
        return cell;
    }
    std::int64_t count = 5;
    int changes = 0;
};

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        table->addTableColumn(std::make_shared<platform::TableColumn>("a", 50));
        table->addTableColumn(std::make_shared<platform::TableColumn>("b", 70));
        // Registered before the delegate and data source are set, so that it is in place whenever
        // the table first asks for a cell.
        table->registerCellFactory("cell", [] {
            auto cell = std::make_shared<platform::TableCellView>();
            cell->setTextField(platform::TextField::labelWithString(""));
            return cell;
        });
        table->setDelegate(rows);
        table->setDataSource(rows);
        // Tests count selection changes from here, whatever the setup itself may have reported.
        rows->changes = 0;
    }
    std::shared_ptr<TableView> table = std::make_shared<TableView>(platform::Rect{0, 0, 300, 0});
    std::shared_ptr<Rows5> rows = std::make_shared<Rows5>();
};

TEST_F(Table, MakesEveryCellSideBySideInColumnOrder) {
    auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table->viewAtColumnRow(1, 4));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textField()->stringValue(), "b4");
    EXPECT_EQ(cell->superview(), table);
    // Each column has a gap of 3 around it, half on either side. The second cell starts after 1.5,
    // the first column's 50, its other 1.5 and a further 1.5, at 54.5; the two columns together
    // take 126.
    EXPECT_DOUBLE_EQ(cell->frame().origin.x, 50 + 3 * 1.5);
    EXPECT_DOUBLE_EQ(cell->frame().size.width, 70);
    // Columns run from 0 to 1 and rows from 0 to 4; one step beyond either gives null and does not
    // throw.
    EXPECT_FALSE(table->viewAtColumnRow(2, 0));
    EXPECT_FALSE(table->viewAtColumnRow(0, 5));
    table->sizeToFit();
    EXPECT_DOUBLE_EQ(table->frame().size.width, 50 + 70 + 2 * 3);
    EXPECT_EQ(table->tableColumnWithIdentifier("b"), table->tableColumns()[1]);
    EXPECT_FALSE(table->tableColumnWithIdentifier("c"));
}

TEST_F(Table, TheCellsOfSelectedRowsAreEmphasized) {
    table->selectRow(1);
    // Fetches the cell on every call, because a reload replaces the views and a kept pointer would
    // show the style of a discarded one.
    auto style = [&](std::int64_t row) {
        auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table->viewAtColumnRow(1, row));
        return cell->textField()->cell()->backgroundStyle();
    };
    EXPECT_EQ(style(1), platform::BackgroundStyle::emphasized);
    EXPECT_EQ(style(0), platform::BackgroundStyle::normal);
    // The new cells have to take their emphasis from the selection, which outlives the reload.
    table->reloadData();
    EXPECT_EQ(style(1), platform::BackgroundStyle::emphasized);
    table->selectRow(2);
    EXPECT_EQ(style(1), platform::BackgroundStyle::normal);
}

TEST_F(Table, AReloadMakesTheCellsAnewAndDropsSelectedRowsThatWent) {
    table->setAllowsMultipleSelection(true);
    table->selectRowIndexes({1, 4}, false);
    auto before = table->viewAtColumnRow(0, 0);
    rows->count = 3;
    table->reloadData();
    EXPECT_NE(table->viewAtColumnRow(0, 0), before);
    // The old view is still held by the test, but it must have left the table.
    EXPECT_FALSE(before->superview());
    // With three rows left, row 4 is gone and row 1 stays. The selected row was 4 and falls back
    // to 1.
    EXPECT_EQ(table->selectedRowIndexes(), Rows{1});
    EXPECT_EQ(table->selectedRow(), 1);
}

// Rows that come and go one by one keep the other rows' cell views and
// their selection; only the rows that changed are made.
TEST_F(Table, RowsInsertedRemovedAndReloadedChangeOnlyThemselves) {
    table->setAllowsMultipleSelection(true);
    table->selectRowIndexes({1, 4}, false);
    auto first = table->viewAtColumnRow(0, 0);
    auto second = table->viewAtColumnRow(1, 1);
    const double rowHeight = table->rectOfRow(0).height();
    const int changes = rows->changes;
    rows->count = 7;
    // Two new rows take places 1 and 2, so old row 1 moves to 3 and old row 4 to 6. The views move
    // along with their rows, and so does the selection.
    table->insertRows(1, 2);
    EXPECT_EQ(table->numberOfRows(), 7);
    EXPECT_DOUBLE_EQ(table->frame().size.height, 7 * rowHeight);
    EXPECT_EQ(table->viewAtColumnRow(0, 0), first);
    EXPECT_EQ(table->viewAtColumnRow(1, 3), second);
    // A cell starts one point below the top of its row.
    EXPECT_DOUBLE_EQ(second->frame().origin.y, table->rectOfRow(3).minY() + 1);
    auto made = std::dynamic_pointer_cast<platform::TableCellView>(table->viewAtColumnRow(1, 2));
    EXPECT_EQ(made->textField()->stringValue(), "b2");
    EXPECT_EQ(made->superview(), table);
    EXPECT_EQ(table->selectedRowIndexes(), (Rows{3, 6}));
    EXPECT_EQ(table->selectedRow(), 6);
    // The same rows are still selected under new numbers, so the delegate is not told of a change.
    EXPECT_EQ(rows->changes, changes);

    rows->count = 4;
    // Takes out rows 2, 3 and 4, among them the selected row 3. The selected row 6 moves up by
    // three and becomes the new row 3.
    table->removeRows(2, 3);
    EXPECT_EQ(table->numberOfRows(), 4);
    EXPECT_FALSE(made->superview());
    EXPECT_EQ(table->selectedRowIndexes(), (Rows{3}));
    EXPECT_EQ(table->selectedRow(), 3);
    EXPECT_DOUBLE_EQ(table->viewAtColumnRow(0, 3)->frame().origin.y, table->rectOfRow(3).minY() + 1);
    // Four rows of two cells each: views of removed rows must not linger among the subviews.
    EXPECT_EQ(table->subviews().size(), 8u);

    table->reloadRow(0);
    EXPECT_NE(table->viewAtColumnRow(0, 0), first);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(table->subviews().size(), 8u);
    // Rows outside the table change nothing.
    table->insertRows(9, 1);
    table->removeRows(-1, 1);
    // With four rows left, row 4 is the first one outside the table.
    table->reloadRow(4);
    EXPECT_EQ(table->numberOfRows(), 4);
}

// One selection run: first replaces the selection, added extends it, and the remaining fields hold
// the expected outcome. The expected rows are in ascending order, whatever order they were
// selected in.
struct SelectionCase {
    const char* label;
    bool multiple;
    Rows first;
    Rows added;
    Rows selected;
    // The row selected most recently, not the highest: selecting 4 and 0 and then adding 2 gives
    // 2. It is -1 when nothing is selected.
    std::int64_t last;
    // The test framework finds this through the type and prints the label for a case, where it
    // would otherwise dump raw bytes.
    friend void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.label; }
};

class TableSelection : public Table, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TableSelection, KeepsTheRowsThatExistAndAreAllowed) {
    table->setAllowsMultipleSelection(GetParam().multiple);
    table->selectRowIndexes(GetParam().first, false);
    table->selectRowIndexes(GetParam().added, true);
    EXPECT_EQ(table->selectedRowIndexes(), GetParam().selected);
    EXPECT_EQ(table->selectedRow(), GetParam().last);
}

// In the second case row 3 is refused by the delegate and 9 and -1 do not exist, so only row 1 is
// left, and adding an empty list then changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TableSelection,
                         ::testing::Values(SelectionCase{"MultipleInAscendingOrder", true, {4, 0}, {2}, {0, 2, 4}, 2},
                                           SelectionCase{
                                               "RefusedAndMissingRowsSkipped", true, {3, 9, -1, 1}, {}, {1}, 1},
                                           SelectionCase{"SingleKeepsTheLast", false, {0, 2}, {4}, {4}, 4},
                                           SelectionCase{"NothingLeft", true, {3}, {}, {}, -1}),
                         testkit::NamedBy<&SelectionCase::label>());

TEST_F(Table, UsersClickToggleAndDoubleClick) {
    auto target = std::make_shared<testkit::ActionCounter>("open:");
    table->setTarget(target);
    table->setDoubleAction("open:");
    table->setAllowsMultipleSelection(true);
    table->userClicksRow(1);
    table->userClicksRow(2, true);
    table->userClicksRow(1, true);
    EXPECT_EQ(table->selectedRowIndexes(), Rows{2});
    // The plain click selects row 1, the first toggle adds row 2 and the second takes row 1 away:
    // three changes, one for each click.
    EXPECT_EQ(rows->changes, 3);
    table->userDoubleClicksRow(4);
    EXPECT_EQ(table->selectedRowIndexes(), Rows{4});
    EXPECT_EQ(table->clickedRow(), 4);
    EXPECT_EQ(target->count, 1);
    // Row -1 is a click beside the rows; it clears the selection and is remembered as the clicked
    // row.
    table->userClicksRow(-1);
    EXPECT_EQ(table->numberOfSelectedRows(), 0);
    EXPECT_EQ(table->clickedRow(), -1);
}

TEST_F(Table, ADoubleActionWhoseTargetWentGoesToNobody) {
    auto target = std::make_shared<testkit::ActionCounter>("open:");
    table->setTarget(target);
    table->setDoubleAction("open:");
    // The test gives up its own hold on the target, so the table must not be keeping it alive. The
    // double click still selects its row although the action reaches nobody.
    target.reset();
    table->userDoubleClicksRow(0);
    EXPECT_EQ(table->selectedRow(), 0);
}

class Loaded : public platform::WindowController {
public:
    std::string windowNibName() const override { return "TableTestWindow"; }
    void windowDidLoad() override { ++loads; }
    int loads = 0;
};

TEST(WindowControllerLoading, BuildsItsWindowOnceFromTheNamedBuilder) {
    auto controller = std::make_shared<Loaded>();
    // No builder has this name yet. The failure must not be remembered, since the same controller
    // succeeds once one is added.
    EXPECT_THROW(controller->window(), platform::Exception);
    platform::WindowInterfaceBuilders::add(
        "TableTestWindow", [](platform::WindowController&) { return platform::create<platform::Window>(); });
    auto window = controller->window();
    EXPECT_TRUE(window);
    EXPECT_EQ(controller->window(), window);
    EXPECT_EQ(controller->loads, 1);
    // The registry of builders outlives this test, so the name is taken out again.
    platform::WindowInterfaceBuilders::remove("TableTestWindow");
    EXPECT_FALSE(platform::WindowInterfaceBuilders::contains("TableTestWindow"));
}

}  // namespace
