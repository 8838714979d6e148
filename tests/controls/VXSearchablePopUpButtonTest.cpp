/*
 * Checks a pop-up button whose first item holds a search field that filters the items below it.
 * Text typed in the open menu goes through the field and its controller to the button, which hides
 * the items that do not match; the tests read the result back as a list of visible titles. They
 * cover letter matching, a filter that survives closing the menu, item removal, arrow keys shared
 * between menu and field, and a drawn picture. The fixture sets locale and time, so neither the
 * machine's language nor real waiting counts.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/LocaleScope.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

class SearchablePopUp : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->contentView()->addSubview(popUp);
        // The button brings its search item along at index 0, so the menu ends up with nine items:
        // Zürich at 1, Zug at 2, ÄRZTE-Server at 4, the untitled one at 5, the Greek title at 6
        // and Genève at 8, with separators at 3 and 7.
        popUp->addItemsWithTitles({"Z\u00FCrich", "Zug"});
        popUp->menu()->addItem(MenuItem::separatorItem());
        popUp->addItemWithTitle("\u00C4RZTE-Server");
        popUp->menu()->addItem(std::make_shared<MenuItem>());  // no title, no separator
        popUp->addItemWithTitle("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1");
        popUp->menu()->addItem(MenuItem::separatorItem());
        popUp->addItemWithTitle("Gen\u00E8ve");
    }

    MenuItemPtr searchItem() const { return popUp->itemAtIndex(0); }
    // Null while the item has no view, the view has no subviews or the first subview is not a
    // search field.
    SearchFieldPtr field() const {
        auto view = searchItem()->view();
        return view && !view->subviews().empty() ? std::dynamic_pointer_cast<SearchField>(view->subviews().front())
                                                 : nullptr;
    }
    // The user clicks the button, does the steps in the open menu and
    // dismisses it.
    void inOpenMenu(const std::function<void(Menu&, Window&)>& steps) {
        Application::shared()->user().will(actInOpenMenu([&](Menu& open) { steps(open, *open.trackingWindow()); }));
        popUp->performClick();
    }
    void search(const std::string& text) {
        inOpenMenu([&](Menu&, Window& window) {
            window.keyDown(text);
            // Exactly the delay is enough, because the report falls due at that moment on the
            // virtual clock.
            RunLoop::main().runFor(VXSearchMenuItemViewController::searchDelay);
        });
    }
    // What the menu shows below the search item; separators as "---".
    std::vector<std::string> visibleTitles() const {
        std::vector<std::string> titles;
        for (const auto& item : popUp->itemArray()) {
            // The search item is left out by identity, since its empty title would look like the
            // untitled item.
            if (item == searchItem() || item->isHidden()) continue;
            titles.push_back(item->isSeparatorItem() ? "---" : item->title());
        }
        return titles;
    }

    // Declared ahead of the button, so the German locale and the virtual clock are in force when
    // it is created.
    testkit::LocaleScope locale{"de_DE"};
    testkit::MainLoopVirtualClock clock;
    WindowPtr window = create<Window>(Rect{0, 0, 400, 300});
    VXSearchablePopUpButtonPtr popUp = create<VXSearchablePopUpButton>(Rect{20, 240, 200, 26});
};

TEST_F(SearchablePopUp, TheSearchItemComesFirstAndIsNeverTheValue) {
    ASSERT_EQ(popUp->numberOfItems(), 9u);
    auto item = searchItem();
    EXPECT_EQ(item->title(), "");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->action().empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<VXSearchMenuItemView>(item->view()));
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->placeholderString(), "Search") << "through the main bundle's localizer, which has no table";
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Z\u00FCrich");

    Application::shared()->user().will(chooseMenuItem("Zug"));
    popUp->performClick();
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Zug");

    auto pullDown = create<VXSearchablePopUpButton>(Rect{0, 0, 100, 20}, true);
    EXPECT_TRUE(pullDown->pullsDown());
    ASSERT_EQ(pullDown->numberOfItems(), 1u);
    EXPECT_TRUE(pullDown->itemAtIndex(0)->view());
}

struct FilterCase {
    std::string label;
    std::string search;
    std::vector<std::string> visible;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }
};

class Filtering : public SearchablePopUp, public testing::WithParamInterface<FilterCase> {};

TEST_P(Filtering, HidesWhatDoesNotMatchAndAllSeparators) {
    search(GetParam().search);
    EXPECT_EQ(visibleTitles(), GetParam().visible);
    // visibleTitles skips the search item, so its own visibility needs a separate look; hidden, it
    // would leave no field in which to undo the search.
    EXPECT_FALSE(searchItem()->isHidden());
}

// A title stays if it contains the search as typed, ignoring case but not accents: "z" also finds
// the Z inside ÄRZTE, "geneve" misses Genève for want of its accent, and " zug" fails because of
// its leading space. The untitled item is not hidden by these searches, which is why each list has
// "", placed in menu order ahead of the Greek title and Genève.
INSTANTIATE_TEST_SUITE_P(
    Searches, Filtering,
    testing::Values(FilterCase{"lower_case_umlaut_finds_capitals", "\u00E4rz", {"\u00C4RZTE-Server", ""}},
                    FilterCase{"capitals_find_lower_case", "Z\u00DC", {"Z\u00FCrich", ""}},
                    FilterCase{"common_letters", "z", {"Z\u00FCrich", "Zug", "\u00C4RZTE-Server", ""}},
                    FilterCase{
                        "greek_capitals", "\u0395\u039B\u039B\u0386", {"", "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1"}},
                    FilterCase{"accents_count", "geneve", {""}},
                    FilterCase{"accented_search", "N\u00C8V", {"", "Gen\u00E8ve"}},
                    FilterCase{"spaces_are_kept", " zug", {""}}, FilterCase{"nothing_matches", "xyz", {""}}),
    testkit::NamedBy<&FilterCase::label>());

TEST_F(SearchablePopUp, ClearingTheSearchShowsEverythingAgain) {
    const auto all = visibleTitles();
    inOpenMenu([&](Menu&, Window& window) {
        window.keyDown("zu");
        RunLoop::main().runFor(1);
        EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"Zug", ""}));
        // 30 points for the search item and 22 for each of the two rows left make 74.
        EXPECT_EQ(window.frame().height(), 30 + 2 * 22) << "the open menu follows the filter";
        // One letter goes with each key: "zu", "z", empty. No time passes between them, so the run
        // below reports the empty text.
        window.keyDown("\x7f");
        window.keyDown("\x7f");
        RunLoop::main().runFor(1);
    });
    EXPECT_EQ(visibleTitles(), all);
    EXPECT_EQ(all.size(), 8u);
}

// A process started under LANG=C has the POSIX locale as its current one.
TEST_F(SearchablePopUp, CaseDoesNotCountInThePosixLocale) {
    testkit::LocaleScope posix("en_US_POSIX");
    search("zu");
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"Zug", ""}));
    inOpenMenu([&](Menu&, Window& window) {
        // On opening, "zu" is selected, so the first key deletes both letters and the second finds
        // an empty field; "server" is then typed in one go.
        for (const char* key : {"\x7f", "\x7f", "server"}) window.keyDown(key);
        RunLoop::main().runFor(1);
    });
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"\u00C4RZTE-Server", ""}));
}

// The field shows the search that filters the menu: a search typed before
// the menu closed is still there, in the field and in the filter, when it
// opens again, and deleting it shows everything.
TEST_F(SearchablePopUp, TheFieldAndTheFilterAgreeWhenTheMenuOpensAgain) {
    search("zu");
    ASSERT_EQ(visibleTitles(), (std::vector<std::string>{"Zug", ""}));
    EXPECT_EQ(field()->stringValue(), "zu") << "closed";
    inOpenMenu([&](Menu&, Window& window) {
        EXPECT_EQ(field()->stringValue(), "zu");
        EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"Zug", ""}));
        // The focused field selects its text, so one key replaces it.
        window.keyDown("\x7f");
        RunLoop::main().runFor(1);
    });
    EXPECT_EQ(field()->stringValue(), "");
    EXPECT_EQ(visibleTitles().size(), 8u);
}

TEST_F(SearchablePopUp, ReportsForAnotherMenuChangeNothing) {
    auto stray = std::make_shared<VXSearchMenuItemViewController>(nullptr);
    // Had the button applied this search, just the untitled item would be left of the eight.
    popUp->searchMenuItemViewController(*stray, "xyz");
    EXPECT_EQ(visibleTitles().size(), 8u) << "its view is in no menu";
}

TEST_F(SearchablePopUp, RemovingAllItemsKeepsTheSearchItem) {
    auto item = searchItem();
    popUp->removeAllItems();
    ASSERT_EQ(popUp->numberOfItems(), 1u);
    EXPECT_EQ(popUp->itemAtIndex(0), item);
    EXPECT_EQ(popUp->selectedItem(), nullptr);
    popUp->addItemsWithTitles({"Bern", "Basel"});
    EXPECT_EQ(popUp->itemAtIndex(0), item);
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Bern");
    search("bas");
    // The untitled item went with the others, so this time the list has no "" entry.
    EXPECT_EQ(visibleTitles(), std::vector<std::string>{"Basel"}) << "the search still works";
}

// The arrow keys in the field: which item is highlighted after each key,
// and whether the caret moved instead.
TEST_F(SearchablePopUp, ArrowsMoveTheHighlightOverItemsThatCanBeChosen) {
    popUp->itemWithTitle("Zug")->setEnabled(false);
    popUp->itemWithTitle("\u00C4RZTE-Server")->setHidden(true);
    inOpenMenu([&](Menu& open, Window& window) {
        // No time is run after typing, so the text is not reported and hides nothing, though no
        // title contains "ab".
        window.keyDown("ab");
        auto editor = field()->currentEditor();
        ASSERT_TRUE(editor);
        // Between the two letters the caret can move either way, which shows whether a key reached
        // the field.
        editor->setSelectedRange({1, 0});
        const struct {
            const char* key;
            std::string highlighted;  // "-" for none
            std::int64_t caret;
        } steps[] = {
            {FunctionKey::downArrow, "Z\u00FCrich", 1},
            {FunctionKey::downArrow, "", 1},  // past the disabled, the separator and the hidden item
            {FunctionKey::downArrow, "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", 1},
            {FunctionKey::downArrow, "Gen\u00E8ve", 1},
            {FunctionKey::downArrow, "Gen\u00E8ve", 2},  // at the end the field moves its caret
            {FunctionKey::upArrow, "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", 2},
            {FunctionKey::leftArrow, "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", 1},
            {FunctionKey::rightArrow, "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", 2},
        };
        int index = 0;
        // Down and up go to the menu as long as there is an item to move to; otherwise the field
        // gets them. Down on Genève, the last item, leaves the highlight and moves the caret from
        // 1 to 2, while up then moves the highlight and leaves the caret at 2. Left and right go
        // to the field.
        for (const auto& step : steps) {
            window.keyDown(step.key);
            auto lit = open.highlightedItem();
            // The untitled item gives "" when highlighted, so having no highlight needs a text of
            // its own.
            EXPECT_EQ(lit ? lit->title() : "-", step.highlighted) << "step " << index;
            EXPECT_EQ(editor->selectedRange().location, step.caret) << "step " << index;
            ++index;
        }
        // Up from the first item that can be chosen goes nowhere: the search
        // item cannot be chosen.
        open.perform("highlightItem:", {popUp->itemWithTitle("Z\u00FCrich")});
        window.keyDown(FunctionKey::upArrow);
        EXPECT_EQ(open.highlightedItem(), popUp->itemWithTitle("Z\u00FCrich"));
        EXPECT_EQ(editor->selectedRange().location, 0) << "the field took the key";
        EXPECT_EQ(field()->stringValue(), "ab");
    });
}

TEST_F(SearchablePopUp, APictureOfTheFilteredMenu) {
    popUp->selectItemWithTitle("Zug");
    inOpenMenu([&](Menu& open, Window& window) {
        window.keyDown("z");
        RunLoop::main().runFor(1);
        open.perform("highlightItem:", {popUp->itemWithTitle("Zug")});
        auto picture = testkit::writeSnapshot(window, "searchable-popup-filtered");
        ASSERT_TRUE(picture);
        auto png = testkit::readSnapshot("searchable-popup-filtered");
        ASSERT_TRUE(png);
        // Zug's row, the second under the search item, in the selection colour.
        const double scale = double(png->pixelsHigh()) / window.frame().height();
        // 30 points for the search item, 22 for Zürich's row and 11 to the middle of Zug's row
        // give 63; the scale turns points into the picture's pixels.
        const auto lit = png->colorAt(int(100 * scale), int((30 + 22 + 11) * scale));
        EXPECT_GT(lit.blue, 150);
        EXPECT_LT(lit.red, 120);
    });
}

}  // namespace
