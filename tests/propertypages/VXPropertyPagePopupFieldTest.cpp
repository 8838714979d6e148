// The pop-up field against a recording container, through a real pop-up
// button: which entry a stored number selects, what a choice writes, and how
// the menu is built from the items.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldViewOptions.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupField.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using Item = VXPropertyPagePopupFieldItem;
using Items = std::vector<VXPropertyPagePopupFieldItemPtr>;

// Forwards its arguments to the item's constructor, so their types pick the initialiser: a number
// or a vector of numbers gives indexes, a std::string or a vector of them gives represented
// strings, and a bool ahead of the number gives the enabled state. A forwarding parameter cannot
// deduce a braced list, which is why callers spell out std::vector<std::int32_t>{1, 2}.
template <class... Args>
VXPropertyPagePopupFieldItemPtr item(Args&&... args) {
    return platform::create<Item>(std::forward<Args>(args)...);
}

// Ties a pop-up field for the key "Mode" to its implementation, its button and a recording
// container. Tests act on `button` as the user would, call load() or save(), and then look at the
// container or the button.
struct PopupPage {
    // Replaced by the second constructor with the button the factory made. When the first
    // constructor is given another control, this one stays unattached and its state says nothing
    // about the field.
    std::shared_ptr<platform::PopUpButton> button = platform::create<platform::PopUpButton>();
    std::shared_ptr<VXPropertyPagePopupField> field;
    VXPropertyPageFieldImplPtr impl;
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();

    // A button passed as the second argument comes here and not to the searchable constructor,
    // because a shared_ptr converts to bool only explicitly.
    explicit PopupPage(Items items, platform::ViewPtr control = nullptr) {
        field = VXPropertyPageField::popup([&](VXPropertyPagePopupField& f) {
            f.setView(control ? control : button);
            f.setPropertyName("Mode");
            f.setItems(std::move(items));
        });
        // Turns the items into menu entries, so view and items have to be set by now; items set on
        // the field afterwards do not reach the button.
        impl = field->makeImplementation();
    }
    // The control as the pop-up factory makes it; `before` runs on the
    // button before the implementation installs the items.
    PopupPage(
        Items items, bool searchable,
        const std::function<void(platform::PopUpButton&)>& before = [](platform::PopUpButton&) {}) {
        field = VXPropertyPageField::popupWithView(
            VXPropertyPagePopupViewOptions(platform::ControlSize::regular, searchable),
            [&](VXPropertyPagePopupField& f) {
                f.setPropertyName("Mode");
                f.setItems(std::move(items));
            });
        // The cast is unchecked and relies on the factory making a pop-up button. It has to come
        // before `before` and makeImplementation(), so that entries added by `before` are already
        // in the menu when the items are installed.
        button = std::static_pointer_cast<platform::PopUpButton>(field->view());
        before(*button);
        impl = field->makeImplementation();
    }
    // The implementation is both the receiver and the first argument. A test that doesn't care
    // about the error leaves it null.
    bool load(platform::ErrorPtr* error = nullptr) { return impl->loadField(impl, container, error); }
    bool save(platform::ErrorPtr* error = nullptr) { return impl->saveField(impl, container, error); }
    // Reads the container directly, not through the field, so a test sees what save() really left
    // there.
    std::optional<testkit::DataValue> stored() const { return container->value("Mode"); }
};

// Menu index and stored number differ on purpose: index 0 stands for 0, the separator takes index
// 1 and stands for nothing, and index 2 stands for both 1 and 2. A mix-up of the two shows in the
// load cases.
Items threeEntries() { return {item("Off", 0), Item::separatorItem(), item("On", std::vector<std::int32_t>{1, 2})}; }

// The search entry is a view in a disabled entry that stands for no value.
bool isSearchEntry(const platform::MenuItem& entry) {
    return entry.view() && !entry.isEnabled() && !entry.representedObject().has_value();
}

// Starts at 1 to leave out the search entry, and writes a separator as "-", so that order, titles
// and separators are compared in a single vector.
std::vector<std::string> titlesAfterTheSearchEntry(const platform::PopUpButton& button) {
    std::vector<std::string> titles;
    for (std::size_t i = 1; i < button.numberOfItems(); ++i) {
        auto entry = button.itemAtIndex(std::int64_t(i));
        titles.push_back(entry->isSeparatorItem() ? "-" : entry->title());
    }
    return titles;
}

TEST(VXPropertyPagePopupField, BuildsOneEntryPerItemWithSeparators) {
    PopupPage page(threeEntries());
    ASSERT_EQ(page.button->numberOfItems(), 3u);
    EXPECT_EQ(page.button->itemAtIndex(0)->title(), "Off");
    EXPECT_TRUE(page.button->itemAtIndex(1)->isSeparatorItem());
    EXPECT_EQ(page.button->itemAtIndex(2)->title(), "On");
    // Expected on for a pop-up button. AnotherControlMakesEveryStepANoOp covers a plain view, for
    // which loading and toggling do nothing.
    EXPECT_TRUE(std::static_pointer_cast<VXPropertyPagePopupFieldImpl>(page.impl)->isInternalHandlingEnabled());
}

// One row serves the plain and the searchable button. `selectedIndex` counts without the search
// entry; the searchable test shifts it.
struct LoadCase {
    std::string label;
    Items items;
    std::int32_t stored;
    std::int64_t selectedIndex;  // -1: nothing selected
    // What save() writes straight after load(), with no choice in between. It can differ from
    // `stored`: 2 selects "On" and is saved as 1, the entry's first value, and 7 selects nothing
    // and is saved as 0.
    std::int32_t savedWithoutAChoice;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.label; }

class PopupLoadAndSave : public testing::TestWithParam<LoadCase> {};

TEST_P(PopupLoadAndSave, SelectsTheFirstEntryStandingForTheValueAndWritesItsFirstValue) {
    const auto& c = GetParam();
    PopupPage page(c.items);
    page.container->setValue("Mode", c.stored);
    ASSERT_TRUE(page.load());
    EXPECT_EQ(page.button->indexOfSelectedItem(), c.selectedIndex);
    // Drops what was recorded up to here, so that the comparison below sees the calls of save()
    // alone.
    page.container->clearCalls();
    ASSERT_TRUE(page.save());
    // Compares the whole list, so save() has to write exactly once, even when the number is the
    // one already stored.
    EXPECT_EQ(page.container->callsOf("setInt32:forKey:error:"),
              (std::vector<testkit::DataContainerCall>{
                  {"setInt32:forKey:error:", "Mode", testkit::DataValue(c.savedWithoutAChoice), nullptr}}));
}

TEST_P(PopupLoadAndSave, ASearchablePopUpButtonLoadsAndSavesAlikeBelowItsSearchEntry) {
    const auto& c = GetParam();
    PopupPage page(c.items, true);
    page.container->setValue("Mode", c.stored);
    ASSERT_TRUE(page.load());
    // The search entry holds index 0, so an expected 2 becomes 3 and 0 becomes 1. No selection has
    // to stay -1: adding one there would give 0 and so expect the search entry to be selected.
    EXPECT_EQ(page.button->indexOfSelectedItem(), c.selectedIndex < 0 ? -1 : c.selectedIndex + 1);
    page.container->clearCalls();
    ASSERT_TRUE(page.save());
    EXPECT_EQ(page.container->callsOf("setInt32:forKey:error:"),
              (std::vector<testkit::DataContainerCall>{
                  {"setInt32:forKey:error:", "Mode", testkit::DataValue(c.savedWithoutAChoice), nullptr}}));
}

// Each row runs through both tests above. In the row with strings, "Text" carries the string "3"
// and is passed over for the number 3, so "Three" at index 1 is selected. In the row for 7, "Off"
// has only 0 and "On" only 1 and 2, so the selection ends at -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupLoadAndSave,
    testing::Values(
        LoadCase{"a later value of an entry selects it and saves its first", threeEntries(), 2, 2, 1},
        LoadCase{"the first value selects the first entry", threeEntries(), 0, 0, 0},
        LoadCase{"two entries for one value: the first wins", {item("A", 3), item("B", 3)}, 3, 0, 3},
        LoadCase{"a value no entry stands for selects nothing and saves 0", threeEntries(), 7, -1, 0},
        LoadCase{"entries with strings never match", {item("Text", std::string("3")), item("Three", 3)}, 3, 1, 3},
        LoadCase{"no items: nothing selected, 0 saved", {}, 1, -1, 0}),
    testkit::NamedBy<&LoadCase::label>());

TEST(VXPropertyPagePopupField, ASearchablePopUpButtonKeepsOnlyItsSearchEntryBeforeTheItems) {
    PopupPage page(threeEntries(), true, [](platform::PopUpButton& button) {
        // On failure ASSERT_TRUE returns from this lambda only; the page is still built and the
        // test goes on to its own checks.
        ASSERT_TRUE(std::dynamic_pointer_cast<VXSearchablePopUpButton>(button.shared_from_this()));
        button.addItemsWithTitles({"Put there by the plug-in", "And this"});
    });
    // One search entry plus the three items: both titles added beforehand must be gone, while the
    // search entry survives the clearing.
    ASSERT_EQ(page.button->numberOfItems(), 4u);
    EXPECT_TRUE(isSearchEntry(*page.button->itemAtIndex(0)));
    EXPECT_EQ(titlesAfterTheSearchEntry(*page.button), (std::vector<std::string>{"Off", "-", "On"}));
}

TEST(VXPropertyPagePopupField, NoItemsLeaveASearchablePopUpButtonWithItsSearchEntryAlone) {
    PopupPage page({}, true);
    ASSERT_EQ(page.button->numberOfItems(), 1u);
    EXPECT_TRUE(isSearchEntry(*page.button->itemAtIndex(0)));
}

TEST(VXPropertyPagePopupField, ChoosingBelowTheSearchEntrySavesThatEntrysValue) {
    PopupPage page({item("Five", 5), item("Six", 6)}, true);
    // Index 2 is "Six", since the search entry comes first; a save that forgot this offset would
    // look past the last item.
    page.button->selectItemAtIndex(2);
    ASSERT_TRUE(page.save());
    EXPECT_EQ(page.stored(), testkit::DataValue(std::int32_t(6)));
    // The 6 saved just before makes the 0 visible: a save that skipped the write would leave 6
    // behind.
    page.button->selectItemAtIndex(0);
    ASSERT_TRUE(page.save());
    EXPECT_EQ(page.stored(), testkit::DataValue(std::int32_t(0))) << "the search entry stands for nothing";
}

TEST(VXPropertyPagePopupField, AChosenEntryWithStringsOrWithoutValuesSavesZero) {
    PopupPage page({item("Text", std::string("abc")), item("Plain"), item("Five", 5)});
    for (std::int64_t index : {0, 1}) {
        page.button->selectItemAtIndex(index);
        ASSERT_TRUE(page.save());
        EXPECT_EQ(page.stored(), testkit::DataValue(std::int32_t(0))) << index;
    }
    // Choosing an entry with a number afterwards shows that the zeros came from the entries and
    // not from a save that writes 0 regardless.
    page.button->selectItemAtIndex(2);
    ASSERT_TRUE(page.save());
    EXPECT_EQ(page.stored(), testkit::DataValue(std::int32_t(5)));
}

TEST(VXPropertyPagePopupField, EntriesCarryTheItemsTooltipIconAndEnabledState) {
    // The bool ahead of the number makes the item disabled. The tooltip is set before the page
    // exists, because the entries are built while the page is constructed.
    auto disabled = item("Legacy", false, 4);
    disabled->setTooltip("No longer offered");
    auto icon = std::make_shared<platform::Image>(platform::Size{16, 16});
    PopupPage page({item("", 9), disabled, item("Pictured", icon, 5), item("Strings", std::vector<std::string>{"a"})});
    ASSERT_EQ(page.button->numberOfItems(), 4u);
    // An empty title is a separator whatever its values.
    EXPECT_TRUE(page.button->itemAtIndex(0)->isSeparatorItem());
    EXPECT_FALSE(page.button->itemAtIndex(1)->isEnabled());
    EXPECT_EQ(page.button->itemAtIndex(1)->toolTip(), "No longer offered");
    // Compares pointers, so the entry has to show the very image object the item was given.
    EXPECT_EQ(page.button->itemAtIndex(2)->image(), icon);
    EXPECT_TRUE(page.button->itemAtIndex(2)->isEnabled());
    EXPECT_EQ(page.button->itemAtIndex(2)->toolTip(), "");
    // std::any_cast needs the exact type: an entry holding a single string or a list of numbers
    // would throw here.
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(page.button->itemAtIndex(3)->representedObject()),
              std::vector<std::string>{"a"});
}

TEST(VXPropertyPagePopupField, InstallingReplacesWhatTheButtonHadAndLaterItemsAreNotShown) {
    auto button = platform::create<platform::PopUpButton>();
    button->addItemsWithTitles({"Old 1", "Old 2"});
    PopupPage page({item("New", 1)}, button);
    EXPECT_EQ(button->itemTitles(), std::vector<std::string>{"New"});
    page.field->setItems({item("Later", 2)});
    EXPECT_EQ(button->itemTitles(), std::vector<std::string>{"New"});
}

TEST(VXPropertyPagePopupField, AFailedReadKeepsTheSelectionAndRunsNoDidLoad) {
    PopupPage page(threeEntries());
    // Selects the last entry first, so that a load which cleared or reset the selection before
    // reading would be noticed.
    page.button->selectItemAtIndex(2);
    bool didLoad = false;
    page.field->onDidLoad([&](auto&&...) { didLoad = true; });
    page.container->failReads("Mode", platform::Error::make("Host", 9, "cannot read"));
    platform::ErrorPtr error;
    EXPECT_FALSE(page.load(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(page.button->indexOfSelectedItem(), 2);
    EXPECT_FALSE(didLoad);
}

TEST(VXPropertyPagePopupField, AFailedWriteSkipsDidSave) {
    PopupPage page(threeEntries());
    bool didSave = false;
    page.field->onDidSave([&](auto&&...) { didSave = true; });
    // No error is supplied for the failing write, yet save() still has to hand one back to its
    // caller.
    page.container->failWrites("Mode", nullptr);
    platform::ErrorPtr error;
    EXPECT_FALSE(page.save(&error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(didSave);
}

TEST(VXPropertyPagePopupField, ReadOnlyDisablesTheButtonAndEnablingBringsItBack) {
    PopupPage page(threeEntries());
    std::vector<std::pair<std::string, bool>> toggles;
    page.field->onDidToggleReadOnly([&](auto&, bool flag) { toggles.emplace_back("read-only", flag); });
    page.field->onDidToggleEnabled([&](auto&, bool flag) { toggles.emplace_back("enabled", flag); });
    ASSERT_TRUE(page.impl->didToggleFieldReadOnly(page.impl, true, nullptr));
    EXPECT_FALSE(page.button->isEnabled());
    // Read-only was never switched off, yet the button comes back: the enabled step follows its
    // own flag, so the later of the two calls decides the button's state.
    ASSERT_TRUE(page.impl->didToggleFieldEnabled(page.impl, true, nullptr));
    EXPECT_TRUE(page.button->isEnabled());
    EXPECT_EQ(toggles, (std::vector<std::pair<std::string, bool>>{{"read-only", true}, {"enabled", true}}));
}

// With a plain view the steps report success but read nothing and call no handler. A stored 1 is
// there to be read, so the empty call list is not due to a missing value.
TEST(VXPropertyPagePopupField, AnotherControlMakesEveryStepANoOp) {
    auto other = std::make_shared<platform::View>();
    PopupPage page(threeEntries(), other);
    bool handled = false;
    page.field->onDidLoad([&](auto&&...) { handled = true; });
    page.field->onDidToggleEnabled([&](auto&&...) { handled = true; });
    page.container->setValue("Mode", std::int32_t(1));
    EXPECT_TRUE(page.load());
    EXPECT_TRUE(page.impl->didToggleFieldEnabled(page.impl, false, nullptr));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(page.container->callsOf("int32NumberForKey:error:").empty());
}

TEST(VXPropertyPagePopupFieldItem, InitialisersSetWhatTheyNameAndDefaultTheRest) {
    auto plain = item("Plain");
    EXPECT_TRUE(plain->indexes().empty());
    EXPECT_TRUE(plain->representedStrings().empty());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->tooltip(), "");
    EXPECT_FALSE(plain->icon());
    EXPECT_EQ(item("One", 7)->indexes(), std::vector<std::int32_t>{7});
    EXPECT_EQ(item("S", std::string("x"))->representedStrings(), std::vector<std::string>{"x"});
    // A separator made this way is titled "-" and has no indexes, so no stored number can select
    // it. An item with an empty title becomes a separator entry too, even if it has a value.
    auto separator = Item::separatorItem();
    EXPECT_EQ(separator->title(), "-");
    EXPECT_TRUE(separator->indexes().empty());
}

}  // namespace
