/*
 * Tests list and tab controls together with number formatting. Combo boxes are opened, typed into
 * and fed from a data source; a number formatter is tried alone and then inside a text field,
 * where leaving the field commits or refuses the typed text. Tab views are driven by simulated
 * clicks while a delegate allows or refuses the selection and logs it. The last test draws tabs
 * and a combo box to a picture and samples one pixel.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/values/Number.h>

#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

// A fixed data source of three names. An index outside them throws from at(), so the combo box has
// to check the range before asking.
struct Hosts : ComboBoxDataSource {
    std::vector<std::string> names{"alpha", "beta", "gamma"};
    std::int64_t numberOfItemsInComboBox(ComboBox&) override { return std::int64_t(names.size()); }
    std::any comboBoxObjectValueForItemAtIndex(ComboBox&, std::int64_t index) override {
        return names.at(std::size_t(index));
    }
};

}  // namespace

class ComboBoxes : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Window> window = create<Window>(Rect{200, 300, 300, 120});
    std::shared_ptr<ComboBox> box = std::make_shared<ComboBox>(Rect{20, 60, 200, 24});
    void SetUp() override {
        window->contentView()->addSubview(box);
        window->makeKeyAndOrderFront();
    }
};

TEST_F(ComboBoxes, ThePopUpListIsAChildWindowBelowTheField) {
    // The third item is a Number, so the list holds mixed types and the field has to turn the
    // chosen one into text.
    box->addItemsWithObjectValues(
        std::vector<std::any>{std::string("rdp.example.com"), std::string("ssh.example.com"), Number(3389)});
    auto target = std::make_shared<testkit::ActionCounter>("hostChosen:");
    box->setTarget(target);
    box->setAction("hostChosen:");
    box->userClicksArrow();
    ASSERT_TRUE(box->isPopUpListShown());
    auto list = box->popUpListWindow();
    EXPECT_EQ(list->parentWindow(), window);
    EXPECT_EQ(window->childWindows(), std::vector<WindowPtr>{list});
    // The window starts at y = 300 and the box at 60 inside it, so the box's lower edge is at 360
    // on the screen. The list's top must meet it there.
    EXPECT_EQ(list->frame().maxY(), 300 + 60) << "just below the field";
    EXPECT_EQ(list->frame().width(), 200);
    EXPECT_EQ(box->popUpListTableView()->numberOfRows(), 3);

    box->userChoosesItemInList(2);
    EXPECT_FALSE(box->isPopUpListShown());
    EXPECT_TRUE(window->childWindows().empty());
    EXPECT_EQ(box->stringValue(), "3389");
    EXPECT_EQ(box->indexOfSelectedItem(), 2);
    // Opening the list must not send the action: the one call comes from choosing an item.
    EXPECT_EQ(target->count, 1);
}

TEST_F(ComboBoxes, CompletesTypedPrefixesFromItsItemsOrItsDataSource) {
    box->addItemsWithObjectValues(std::vector<std::string>{"Gateway", "Gamma"});
    box->setCompletes(true);
    // "gam" rules out "Gateway" at its third letter and matches "Gamma" regardless of case. The
    // field takes the item's spelling, so the typed "gam" becomes "Gam".
    box->userTypes("gam");
    EXPECT_EQ(box->stringValue(), "Gamma");
    auto editor = box->currentEditor();
    ASSERT_TRUE(editor);
    // The range is a start and a length: three typed characters, then the two added ones, "ma".
    // Further typing replaces the selection.
    EXPECT_EQ(editor->selectedRange(), (Range{3, 2})) << "the completed part is selected";
    EXPECT_EQ(box->indexOfSelectedItem(), -1) << "typing selects no item";

    auto hosts = std::make_shared<Hosts>();
    box->setUsesDataSource(true);
    box->setDataSource(hosts);
    // The data source replaces the two items added earlier and does not extend them, so the count
    // is 3, not 5.
    EXPECT_EQ(box->numberOfItems(), 3);
    EXPECT_EQ(box->itemStringValueAtIndex(1), "beta");
    box->selectItemAtIndex(2);
    EXPECT_EQ(box->stringValue(), "gamma");
    // Valid indexes end at 2, so 7 is ignored and the earlier selection stays.
    box->selectItemAtIndex(7);
    EXPECT_EQ(box->indexOfSelectedItem(), 2) << "an index past the items selects nothing new";
}

struct NumberCase {
    const char* name;
    std::string text;
    std::optional<double> number;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class NumberParsing : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberParsing, ReadsOnlyWholeNumbersWithinTheBounds) {
    NumberFormatter formatter;
    formatter.setAllowsFloats(false);
    // Both bounds are inclusive: 65535 is accepted, while 65536 and 0 give no number. Refused text
    // yields an empty optional, never a value moved to the nearest bound.
    formatter.setMinimum(1);
    formatter.setMaximum(65535);
    EXPECT_EQ(formatter.numberFromString(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, NumberParsing,
    ::testing::Values(NumberCase{"plain", "3389", 3389.0}, NumberCase{"largest", "65535", 65535.0},
                      NumberCase{"tooLarge", "65536", std::nullopt}, NumberCase{"zero", "0", std::nullopt},
                      NumberCase{"fraction", "22.5", std::nullopt}, NumberCase{"letters", "22a", std::nullopt},
                      NumberCase{"empty", "", std::nullopt}, NumberCase{"sign", "-", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberFormatters, WriteNumbersInTheirStyle) {
    NumberFormatter plain;
    EXPECT_EQ(plain.stringFromNumber(1234.0), "1234");
    NumberFormatter decimal;
    decimal.setNumberStyle(NumberFormatter::Style::decimal);
    EXPECT_EQ(decimal.stringFromNumber(1234567.125), "1,234,567.125");
    // The value rounds to zero at the digits kept, and the minus sign goes with it: the result is
    // "0", not "-0".
    EXPECT_EQ(decimal.stringFromNumber(-0.0001), "0");
    EXPECT_EQ(decimal.numberFromString("1,234.5"), 1234.5);
    // A partial text need only be able to grow into a number. "-12." can still become -12.5, but
    // no further typing can mend a second decimal point.
    EXPECT_TRUE(decimal.isPartialStringValid("-12."));
    EXPECT_FALSE(decimal.isPartialStringValid("1.2.3"));
}

class FormattedFields : public testkit::ApplicationTest {};

TEST_F(FormattedFields, KeepTheValueBeforeEditingWhenTheTextIsRefused) {
    auto window = create<Window>(Rect{0, 0, 200, 100});
    auto port = std::make_shared<TextField>(Rect{10, 10, 80, 22});
    auto other = std::make_shared<TextField>(Rect{10, 40, 80, 22});
    window->contentView()->addSubview(port);
    window->contentView()->addSubview(other);
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->setAllowsFloats(false);
    formatter->setMaximum(65535);
    // The value is set before the formatter, and must show as "22" once the formatter is in place.
    port->setObjectValue(Number(22));
    port->setFormatter(formatter);
    EXPECT_EQ(port->stringValue(), "22");

    window->makeFirstResponder(port);
    // The inserted text replaces the old: the result is 3389, not 22 with digits added. Moving to
    // the other field ends editing, which is when the formatter reads the text.
    port->currentEditor()->insertText("3389");
    window->makeFirstResponder(other);
    EXPECT_EQ(port->integerValue(), 3389);

    window->makeFirstResponder(port);
    // 99999 is above the maximum of 65535. The value to restore is 3389, the last one accepted,
    // and not the 22 the field began with.
    port->currentEditor()->insertText("99999");
    window->makeFirstResponder(other);
    EXPECT_EQ(port->integerValue(), 3389) << "refused text gives the value back";
    EXPECT_EQ(port->stringValue(), "3389");
}

namespace {

struct Refusing : TabViewDelegate {
    std::vector<std::string> calls;
    // Answers for clicks on a tab. The log below records selections that did happen, so a refused
    // click leaves no entry.
    bool tabViewShouldSelectTabViewItem(TabView&, const TabViewItemPtr& item) override {
        return item->label() != "Locked";
    }
    void tabViewDidSelectTabViewItem(TabView&, const TabViewItemPtr& item) override { calls.push_back(item->label()); }
};

TabViewItemPtr tab(const std::string& label) {
    // The label also serves as the identifier, and the item gets an empty view of its own, so
    // tests can tell which item is shown by its superview.
    auto item = std::make_shared<TabViewItem>(std::any(label));
    item->setLabel(label);
    item->setView(std::make_shared<View>());
    return item;
}

}  // namespace

TEST(TabViews, ShowTheSelectedItemsViewAndAskTheirDelegateOnClicks) {
    auto tabs = std::make_shared<TabView>(Rect{0, 0, 300, 200});
    auto delegate = std::make_shared<Refusing>();
    tabs->setDelegate(delegate);
    auto general = tab("General"), locked = tab("Locked"), advanced = tab("Advanced");
    // The delegate is already set, so the automatic selection of the first item is logged too, as
    // "General".
    for (const auto& item : {general, locked, advanced}) tabs->addTabViewItem(item);
    EXPECT_EQ(tabs->selectedTabViewItem(), general) << "the first item is selected";
    EXPECT_EQ(general->view()->superview(), tabs);
    // The border takes 1 on the left and right, so 300 leaves 298. In height, 24 go to the tabs
    // and 1 to the border: 24 + 175 + 1 = 200.
    EXPECT_EQ(general->view()->frame(), (Rect{1, 24, 298, 175}));

    tabs->userClicksTab(1);
    EXPECT_EQ(tabs->selectedTabViewItem(), general) << "the delegate refused";
    tabs->userClicksTab(2);
    EXPECT_EQ(tabs->selectedTabViewItem(), advanced);
    EXPECT_EQ(general->view()->superview(), nullptr) << "only the selected item's view is shown";
    EXPECT_EQ(advanced->view()->superview(), tabs);
    // The delegate would refuse "Locked" on a click, yet here it becomes selected: the choice
    // after a removal does not ask for permission, but it is still reported, which gives the log's
    // third entry.
    tabs->removeTabViewItem(advanced);
    EXPECT_EQ(tabs->selectedTabViewItem(), locked) << "the neighbour takes over";
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"General", "Advanced", "Locked"}));
    // With neither tabs nor border, the content takes the full size at once, without a new
    // selection.
    tabs->setTabViewType(TabView::Type::noTabsNoBorder);
    EXPECT_EQ(locked->view()->frame(), (Rect{0, 0, 300, 200}));
}

class ListsPicture : public testkit::ApplicationTest {};

TEST_F(ListsPicture, TabsWithAComboBoxDraw) {
    auto window = create<Window>(Rect{0, 0, 320, 160});
    auto tabs = std::make_shared<TabView>(Rect{10, 10, 300, 140});
    auto general = tab("General");
    auto box = std::make_shared<ComboBox>(Rect{20, 40, 200, 24});
    box->setStringValue("rdp.example.com");
    general->view()->addSubview(box);
    tabs->addTabViewItem(general);
    tabs->addTabViewItem(tab("Advanced"));
    window->contentView()->addSubview(tabs);
    auto picture = testkit::writeSnapshot(*window, "tabs-and-combo-box");
    ASSERT_TRUE(picture);
    // The selected tab is lit in the accent colour.
    auto lit = picture->colorAt(78, 16);  // pixels count from the top left
    EXPECT_GT(lit.blue, 200);
    EXPECT_LT(lit.red, 60);
}
