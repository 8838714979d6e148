/*
 * Tests a combo box with a credential list, from the data source that answers for its items to the
 * delegate that styles the rows of its pop-up table. The fixture puts one combo box in a window,
 * and most tests open its list with a click on the arrow. A delegate set on the combo box reaches
 * the pop-up table at the next draw, so tests that read rows, heights or selection draw first.
 * Completion and lookup are asked of the data source directly.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXComboBox.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/RecordingGraphicsContext.h>
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

using Item = VXComboBoxCredentialListDataSource::Item;

// Row 0 is a category, marked by the last argument, and rows 1 and 2 are credentials. The tests
// depend on this order, and on "Backup" being the one item with a second text.
std::vector<VXComboBoxCredentialListDataSource::ItemPtr> serverList() {
    return {std::make_shared<Item>("Servers", "", true), std::make_shared<Item>("Admin", "", false),
            std::make_shared<Item>("Backup", "Domain", false)};
}

// These checks run at compile time: the build stops if either class can be made without arguments.
static_assert(!std::is_default_constructible_v<Item>);
static_assert(!std::is_default_constructible_v<VXComboBoxCredentialListDataSource>);

// Overrides nothing, because the tests compare only which delegate object is installed.
class OtherDelegate : public Object, public TableViewDelegate {};

class VXComboBoxTest : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window = create<Window>(Rect{0, 0, 400, 300});
        comboBox = create<VXComboBox>(Rect{20, 200, 200, 24});
        window->contentView()->addSubview(comboBox);
    }
    // The recorded drawing is thrown away. The call matters for its side effect, which is to bring
    // the open list's table in line with the combo box's delegate.
    void drawComboBox() {
        RecordingGraphicsContext context;
        comboBox->draw(comboBox->bounds(), context);
    }

    WindowPtr window;
    VXComboBoxPtr comboBox;
};

TEST_F(VXComboBoxTest, FollowsItsOwnListOpeningAndClosing) {
    comboBox->addItemsWithObjectValues(std::vector<std::string>{"a", "b"});
    // The second combo box shares the window but is never clicked, so an open state kept per
    // window would show up here.
    auto other = create<VXComboBox>(Rect{0, 0, 100, 24});
    window->contentView()->addSubview(other);
    EXPECT_FALSE(comboBox->isPopUpOpen());
    comboBox->userClicksArrow();
    EXPECT_TRUE(comboBox->isPopUpOpen());
    EXPECT_FALSE(other->isPopUpOpen()) << "only its own list counts";
    comboBox->userClicksArrow();
    EXPECT_FALSE(comboBox->isPopUpOpen());
}

TEST_F(VXComboBoxTest, TheNextDrawingWhileOpenInstallsTheDelegateAndAnEmptyOneRemovesTheTablesOwn) {
    comboBox->addItemsWithObjectValues(std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"});
    // Selecting item 2 gives the scroll check below a row that does not start at the top of the
    // list.
    comboBox->selectItemAtIndex(2);
    auto delegate = std::make_shared<OtherDelegate>();
    comboBox->setTableViewDelegate(delegate);
    comboBox->userClicksArrow();
    auto table = comboBox->popUpListTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->delegate(), nullptr) << "writing only stores";
    drawComboBox();
    EXPECT_EQ(table->delegate(), delegate);

    // The table now holds a delegate the combo box never saw. Setting none on the combo box must
    // still clear it at the next draw.
    auto own = std::make_shared<OtherDelegate>();
    table->setDelegate(own);
    comboBox->setTableViewDelegate(nullptr);
    drawComboBox();
    EXPECT_EQ(table->delegate(), nullptr);
    auto clip = std::dynamic_pointer_cast<ClipView>(table->superview());
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->bounds().origin.y, table->rectOfRow(2).minY()) << "the selected item scrolled to the top";
    // A further draw with nothing left to remove must leave the table without a delegate.
    drawComboBox();
    EXPECT_EQ(table->delegate(), nullptr);
}

TEST_F(VXComboBoxTest, TheUntypedDelegateTakesOnlyTableViewDelegates) {
    auto delegate = std::make_shared<OtherDelegate>();
    comboBox->setMonobjcTableViewDelegate(delegate);
    EXPECT_EQ(comboBox->tableViewDelegate(), delegate);
    EXPECT_EQ(comboBox->monobjcTableViewDelegate(), delegate);
    // A plain Object is no table view delegate, so the setter ends with none stored instead of
    // keeping the earlier one.
    comboBox->setMonobjcTableViewDelegate(std::make_shared<Object>());
    EXPECT_EQ(comboBox->tableViewDelegate(), nullptr);
}

TEST_F(VXComboBoxTest, ACredentialListCompletesAndFindsCredentialsOnly) {
    comboBox->setCredentialListItems(serverList());
    auto source = comboBox->dataSource();
    ASSERT_TRUE(source);
    EXPECT_TRUE(comboBox->usesDataSource());
    EXPECT_EQ(comboBox->numberOfItems(), 3);
    EXPECT_EQ(std::any_cast<std::string>(source->comboBoxObjectValueForItemAtIndex(*comboBox, 0)), "Servers");
    // Valid indexes are 0 to 2. One past the end and a negative index both give an empty std::any.
    EXPECT_FALSE(source->comboBoxObjectValueForItemAtIndex(*comboBox, 3).has_value());
    EXPECT_FALSE(source->comboBoxObjectValueForItemAtIndex(*comboBox, -1).has_value());
    struct Completion {
        std::string typed, completed;
    };
    // Completion ignores case and answers in the item's own spelling, so "ADM" gives "Admin".
    // "serv" fits only the category, so it gives the same empty string as "x", which fits nothing.
    for (const auto& [typed, completed] :
         std::vector<Completion>{{"ad", "Admin"}, {"ADM", "Admin"}, {"serv", ""}, {"b", "Backup"}, {"x", ""}}) {
        EXPECT_EQ(source->comboBoxCompletedString(*comboBox, typed), completed) << typed;
    }
    // Lookup by string is stricter than completion: the case must match, and a category's title is
    // not found even though it stands at index 0.
    EXPECT_EQ(source->comboBoxIndexOfItemWithStringValue(*comboBox, "Servers"), notFound);
    EXPECT_EQ(source->comboBoxIndexOfItemWithStringValue(*comboBox, "admin"), notFound);
    EXPECT_EQ(source->comboBoxIndexOfItemWithStringValue(*comboBox, "Admin"), 1);
}

TEST(VXComboBoxCredentialList, CompletionComparesLowerCasedCharactersOfAnyScript) {
    // One title is typed in lower case and the other in capitals, so folding limited to ASCII
    // letters would fail both ways.
    VXComboBoxCredentialListDataSource source(
        {std::make_shared<Item>("Ärzte", "", false), std::make_shared<Item>("Éclair", "", false)});
    ComboBox comboBox;
    EXPECT_EQ(source.comboBoxCompletedString(comboBox, "är"), "Ärzte");
    EXPECT_EQ(source.comboBoxCompletedString(comboBox, "ÉCL"), "Éclair");
    EXPECT_EQ(source.comboBoxCompletedString(comboBox, "e"), "") << "an accented letter is another character";
}

TEST_F(VXComboBoxTest, TheListsRowsAreSizedGuardedAndDrawnByKind) {
    comboBox->setCredentialListItems(serverList());
    comboBox->userClicksArrow();
    // This draw has to come before the checks, since it installs the delegate that sets the row
    // heights and refuses the category row.
    drawComboBox();
    auto table = comboBox->popUpListTableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfRows(), 3);
    EXPECT_EQ(table->heightOfRow(0), 26);
    EXPECT_EQ(table->heightOfRow(1), 23);
    EXPECT_EQ(table->heightOfRow(2), 23);
    EXPECT_FALSE(table->selectRow(0)) << "a category row refuses a click";
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(table->selectedRow(), 2);

    auto delegate = table->delegate();
    ASSERT_TRUE(delegate);
    struct Row {
        std::int64_t row;
        std::string text;
        bool enabled;
        double offset;
    };
    for (const auto& [row, text, enabled, offset] :
         std::vector<Row>{{0, "Servers", false, -7}, {1, "Admin", true, -3}, {2, "Backup \u2014 Domain", true, -3}}) {
        auto cell = std::make_shared<TextFieldCell>();
        // Each row gets a new cell, so no colour or enabled state carries over from the row
        // before.
        delegate->tableViewWillDisplayCell(*table, *cell, row);
        const auto shown = cell->attributedStringValue();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->string(), text);
        EXPECT_EQ(cell->isEnabled(), enabled) << text;
        // Comparing with enabled checks both directions: credentials have the control text colour
        // and the category must not.
        EXPECT_EQ(colorsEqual(cell->textColor(), Color::controlText()), enabled) << text;
        // The offset and the truncation must be on each run, as the "Backup" row is made of more
        // than one.
        for (const auto& run : shown->runs()) {
            EXPECT_EQ(run.attributes.baselineOffset, offset) << text;
            ASSERT_TRUE(run.attributes.paragraphStyle);
            EXPECT_EQ(run.attributes.paragraphStyle->lineBreakMode, LineBreakMode::byTruncatingTail);
        }
    }
    auto cell = std::make_shared<TextFieldCell>();
    delegate->tableViewWillDisplayCell(*table, *cell, 2);
    const auto& tail = cell->attributedStringValue()->runs().back();
    // "Backup" takes positions 0 to 5, so the tail starts at 6. Its length of 9 is a space, the
    // dash, a space and the six letters of "Domain", counted in characters and not in UTF-8 bytes.
    EXPECT_EQ(tail.range, (Range{6, 9}));
    EXPECT_TRUE(colorsEqual(tail.attributes.foregroundColor, Color::secondaryLabel()));
    ASSERT_TRUE(tail.attributes.font);
    EXPECT_EQ(tail.attributes.font->pointSize(), Font::smallSystemFontSize());
}

TEST_F(VXComboBoxTest, ASelectionThatLandsOnACategoryIsCleared) {
    comboBox->setCredentialListItems(serverList());
    comboBox->userClicksArrow();
    drawComboBox();
    auto table = comboBox->popUpListTableView();
    ASSERT_TRUE(table);
    // With the delegate gone nothing refuses row 0, which lets the test create the selection that
    // the guard has to clear.
    table->setDelegate(nullptr);
    ASSERT_TRUE(table->selectRow(0));
    // This delegate was never attached to the combo box, so it must clear the selection through
    // the table it is handed. A selected row of -1 means none.
    VXComboBoxCredentialListTableViewDelegate guard;
    guard.tableViewSelectionDidChange(*table);
    EXPECT_EQ(table->selectedRow(), -1);
}

TEST_F(VXComboBoxTest, RemovingTheListClearsDataSourceModeAndDelegate) {
    comboBox->setCredentialListItems(serverList());
    ASSERT_TRUE(comboBox->credentialListItems());
    EXPECT_EQ(comboBox->credentialListItems()->size(), 3U);
    EXPECT_TRUE(comboBox->tableViewDelegate());
    // Passing no list has to undo all that setting one did: the items, the data source, the data
    // source mode and the table delegate.
    comboBox->setCredentialListItems(std::nullopt);
    EXPECT_FALSE(comboBox->credentialListItems());
    EXPECT_FALSE(comboBox->dataSource());
    EXPECT_FALSE(comboBox->usesDataSource());
    EXPECT_FALSE(comboBox->tableViewDelegate());
}

}  // namespace
