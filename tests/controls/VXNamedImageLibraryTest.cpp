/*
 * Drives the icon library's controller the way a user would and checks what the grid, the actions
 * menu and the delegate show afterwards. The shared fixture hosts the controller's view in a key
 * window and attaches a delegate that writes down its calls, so a test acts first and then reads
 * the controller, the grid and those records. Five icons made by the fixture serve as input and as
 * expected result, and they carry a selected flag that the grid and the tests share. The grid
 * starts empty: it fills on updateNamedImages, on typing or on a style chosen from the menu. Menu
 * steps are scripted before the click that opens the menu.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXNamedImageCollectionView.h>
#include <OrvexSDKKit/controls/VXNamedImageCollectionViewController.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/GenerationAvailability.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using Controller = VXNamedImageCollectionViewController;

namespace {

ScriptedUser& user() { return Application::shared()->user(); }

// Marks every text it translates, so that a test sees which were.
class BracketLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    // Overriding one overload would hide the base's others of the same name; the using
    // declarations above keep them callable.
    std::string localize(const std::string& key) override { return "[" + key + "]"; }
    // The arguments are dropped, so a bracketed title shows the bare key and nothing that was to
    // be filled in.
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return localize(key);
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return localize(key); }
};

// Matches a search when the icon's title contains it, and writes down what
// it was told.
class RecordingLibraryDelegate : public VXNamedImageCollectionViewControllerDelegate {
public:
    void namedImageCollectionViewController(Controller&, const VXNamedImagePtr& image) override {
        selected.push_back(image->name());
    }
    void namedImageCollectionViewControllerResetImage(Controller&) override { events.push_back("reset"); }
    void namedImageCollectionViewControllerBrowseFileSystem(Controller&) override { events.push_back("browse"); }
    void namedImageCollectionViewControllerGenerateImage(Controller&) override { events.push_back("generate"); }
    // Told apart from the selection callback above by the search parameter. The match is a
    // case-sensitive substring test: "Cat" is found in "Cat" and in "Black Cat", while "cat" would
    // be found in neither.
    bool namedImageCollectionViewController(Controller&, const VXNamedImagePtr& image,
                                            const std::string& search) override {
        searches.push_back(search);
        return image->title().find(search) != std::string::npos;
    }
    // Kept in call order. A library search adds one entry to searches for each icon asked about,
    // so an empty list means that the delegate was not consulted.
    std::vector<std::string> selected, events, searches;
};

VXNamedImagePtr icon(const std::string& name, const std::string& title, const std::string& style, Pixel colour) {
    auto image = testkit::imageWith({testkit::solidBitmap(32, 32, colour)});
    return std::make_shared<VXNamedImage>(name, title, style, image);
}

// Keeps the order of the images, so comparing the result also checks that filtering does not
// rearrange icons.
std::vector<std::string> names(const std::vector<VXNamedImagePtr>& images) {
    std::vector<std::string> out;
    for (const auto& image : images) out.push_back(image->name());
    return out;
}

// Members are initialised in the order they are declared, so icons has to stand above controller,
// whose constructor takes it.
class NamedImageLibrary : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->setContentView(controller->view());
        window->makeKeyAndOrderFront();
        controller->setDelegate(delegate);
    }
    void TearDown() override {
        // The scripted user belongs to the shared application. A step left over from a test that
        // stopped early would otherwise answer the next menu that opens.
        user().forgetPendingActions();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    // Reads the controller's own list and not the grid, so a test that cares about both has to
    // check the grid's item count separately.
    std::vector<std::string> shownNames() { return names(controller->filteredNamedImages()); }
    // Opens the actions menu and chooses the item.
    void choose(const std::string& title) {
        // Queued before the click, because the menu opened by performClick needs its answer while
        // it is open.
        user().will(chooseMenuItem(title));
        controller->popupButtonActions()->performClick();
    }
    // Opens the actions menu and closes it again, so that it is built.
    MenuPtr openedMenu() {
        // Dismissing runs no item's action, so the style and the delegate's records stay as they
        // were when the returned menu is read.
        user().will(dismissMenu());
        controller->popupButtonActions()->performClick();
        return controller->popupButtonActions()->menu();
    }

    // Titles and styles overlap on purpose: "Server" matches two icons of different styles, and so
    // does "Cat". The last icon's style is two spaces, which is neither of the two style names
    // given to the controller.
    std::vector<VXNamedImagePtr> icons{
        icon("line/server", "Server", "Line", testkit::red),
        icon("line/cat", "Cat", "Line", testkit::green),
        icon("fill/server", "Server Rack", "Fill", testkit::blue),
        icon("fill/cat", "Black Cat", "Fill", testkit::black),
        icon("odd/blank", "Blank", "  ", testkit::white),
    };
    std::shared_ptr<Controller> controller = std::make_shared<Controller>(
        std::make_shared<BracketLocalizer>(), std::vector<std::string>{"Line", "Fill"}, icons);
    std::shared_ptr<RecordingLibraryDelegate> delegate = std::make_shared<RecordingLibraryDelegate>();
    WindowPtr window = create<Window>(Rect{0, 0, 336, 300});
};

// The expected names stand in library order. asksDelegate tells apart a search that ran and found
// nothing from one that was never put to the delegate.
struct FilterCase {
    std::string label;
    std::optional<std::string> search;
    std::optional<std::string> style;
    std::vector<std::string> shown;
    bool asksDelegate;
};

// GoogleTest finds this by argument-dependent lookup and prints the label of a failing row where
// it would otherwise dump the struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

// Each row runs on a fresh fixture, so the delegate's searches start empty for it.
class NamedImageFilters : public NamedImageLibrary, public testing::WithParamInterface<FilterCase> {};

}  // namespace

// Checked at compile time: a named image cannot exist without constructor arguments.
static_assert(!std::is_default_constructible_v<VXNamedImage>);

TEST_P(NamedImageFilters, KeepTheIconsOfTheStyleThatTheDelegateMatches) {
    const auto& row = GetParam();
    // Filters the list passed in and returns the result, so no update of the grid is needed
    // beforehand.
    auto shown = controller->filterNamedImages(icons, row.search, row.style);
    EXPECT_EQ(names(shown), row.shown);
    EXPECT_EQ(!delegate->searches.empty(), row.asksDelegate);
    // The delegate hears the text as typed, untrimmed.
    for (const auto& search : delegate->searches) EXPECT_EQ(search, row.search.value_or(""));
}

// Blank text counts as no filter: a style of two spaces alone keeps all five icons, although one
// icon has exactly that style. Text with anything else in it is passed on unchanged. " Cat" is
// found in "Black Cat" but not in "Cat", which leaves only fill/cat. "Server" matches two titles,
// and the style "Line" then leaves line/server. An unknown style gives an empty result without
// asking the delegate, since there is no search.
INSTANTIATE_TEST_SUITE_P(
    Rows, NamedImageFilters,
    testing::Values(
        FilterCase{"nothing",
                   std::nullopt,
                   std::nullopt,
                   {"line/server", "line/cat", "fill/server", "fill/cat", "odd/blank"},
                   false},
        FilterCase{
            "spaces only", "   ", "", {"line/server", "line/cat", "fill/server", "fill/cat", "odd/blank"}, false},
        FilterCase{"a style of spaces alone",
                   std::nullopt,
                   "  ",
                   {"line/server", "line/cat", "fill/server", "fill/cat", "odd/blank"},
                   false},
        FilterCase{"a style of spaces with a search", "Blank", "  ", {"odd/blank"}, true},
        FilterCase{"style", std::nullopt, "Fill", {"fill/server", "fill/cat"}, false},
        FilterCase{"search", "Cat", std::nullopt, {"line/cat", "fill/cat"}, true},
        FilterCase{"search and style", "Server", "Line", {"line/server"}, true},
        FilterCase{"search with spaces around", " Cat", std::nullopt, {"fill/cat"}, true},
        // A line break is not blank.
        FilterCase{"line break", "\n", std::nullopt, {}, true},
        FilterCase{"style unknown", std::nullopt, "Duotone", {}, false}),
    testkit::NamedBy<&FilterCase::label>());

TEST_F(NamedImageLibrary, WithoutADelegateAnEffectiveSearchShowsNothing) {
    controller->setDelegate(nullptr);
    // The delegate decides what matches, so with none set a real search finds nothing; it does not
    // fall back to showing everything.
    EXPECT_TRUE(controller->filterNamedImages(icons, "Cat", std::nullopt).empty());
    // A single space is no search, so the missing delegate does not matter and the style alone
    // picks line/server and line/cat.
    EXPECT_EQ(controller->filterNamedImages(icons, " ", "Line").size(), 2u);
}

TEST_F(NamedImageLibrary, TypingInTheSearchFieldFiltersTheGrid) {
    EXPECT_TRUE(controller->filteredNamedImages().empty()) << "nothing is shown before the first update";
    controller->updateNamedImages();
    EXPECT_EQ(controller->collectionView()->numberOfItems(), 5);
    // Typing refilters by itself, with no further updateNamedImages. "Rack" occurs only in "Server
    // Rack", the icon at index 2.
    controller->searchField()->userTypes("Rack");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"fill/server"});
    EXPECT_EQ(controller->collectionView()->numberOfItems(), 1);
    // Grid indexes count the icons shown, so item 0 here is the library's icon 2.
    auto item = controller->collectionView()->itemAtIndex(0);
    EXPECT_EQ(item->imageView()->image(), icons[2]->image());
    EXPECT_EQ(item->view()->toolTip(), "Server Rack");
}

TEST_F(NamedImageLibrary, LoadingWiresTheGridAndTheActionsButton) {
    auto grid = controller->collectionView();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(std::dynamic_pointer_cast<VXNamedImageCollectionView>(grid));
    // The delegate comes back under its interface type. Going through Object reaches the object
    // behind it, which can then be compared with the controller by identity.
    EXPECT_EQ(std::dynamic_pointer_cast<Controller>(std::dynamic_pointer_cast<Object>(grid->delegate())), controller);
    ASSERT_EQ(grid->backgroundColors().size(), 1u);
    // Compared by value, since the grid may hold another colour object than the one clear()
    // returns here.
    EXPECT_TRUE(grid->backgroundColors()[0]->isEqual(*Color::clear()));
    EXPECT_EQ(controller->popupButtonActions()->toolTip(), "[Actions]");
    EXPECT_TRUE(controller->popupButtonActions()->pullsDown());
}

// The version and the availability are the input; the last two fields are what the generate item
// should then report.
struct MenuCase {
    std::string label;
    OperatingSystemVersion version;
    bool generationAvailable;
    bool generateEnabled;
    std::int64_t generateImageVisibility;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.label; }

class NamedImageActionsMenu : public NamedImageLibrary, public testing::WithParamInterface<MenuCase> {};

TEST_P(NamedImageActionsMenu, HasEightPartsWithGenerationAsTheSystemOffersIt) {
    const auto& row = GetParam();
    // The version, the availability and the style are set before openedMenu, because the items are
    // built for the state found when the menu opens. The availability needs a named variable: a
    // temporary would be destroyed at the end of its own statement, before the menu opens.
    Application::shared()->setSystemVersion(row.version);
    testkit::GenerationAvailability availability(row.generationAvailable);
    controller->setSelectedStyleName("Fill");
    auto menu = openedMenu();
    const auto& items = menu->items();
    // Nine items: the button's face, the heading, "All" with two styles, the separator and three
    // commands. A wrong count stops the test here, as the fixed indexes below would point at other
    // items or past the end.
    ASSERT_EQ(items.size(), 9u);

    EXPECT_EQ(items[0]->title(), "[Actions]");
    // The first item of a pull-down button supplies the button's face, so it has a title and an
    // image but is hidden in the open list.
    EXPECT_TRUE(items[0]->isHidden());
    EXPECT_TRUE(items[0]->isEnabled());
    auto face = std::dynamic_pointer_cast<SymbolImage>(items[0]->image());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->symbolName(), SymbolImage::listViewTemplateName);

    EXPECT_EQ(items[1]->title(), "[Styles]");
    // A heading only, so it cannot be chosen.
    EXPECT_FALSE(items[1]->isEnabled());

    // "All" and then the style names as the host gave them, untranslated.
    const std::vector<std::pair<std::string, MenuItem::State>> styles{
        {"[All]", MenuItem::State::off}, {"Line", MenuItem::State::off}, {"Fill", MenuItem::State::on}};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        SCOPED_TRACE(styles[i].first);
        const auto& item = items[2 + i];
        EXPECT_EQ(item->title(), styles[i].first);
        EXPECT_EQ(item->state(), styles[i].second);
        EXPECT_EQ(item->action(), Controller::styleAction);
        // The style travels in the represented object and not in the title; for "All" the two
        // differ, so its translated title is not mistaken for a style name. any_cast throws if the
        // item holds anything but a std::string.
        EXPECT_EQ(std::any_cast<std::string>(item->representedObject()), i == 0 ? "" : styles[i].first);
    }
    EXPECT_TRUE(items[5]->isSeparatorItem());

    // The ellipsis stands outside the brackets, which shows that it is appended after the
    // translation and is not part of the key.
    EXPECT_EQ(items[6]->title(), "[Browse File System]\u2026");
    EXPECT_EQ(items[6]->action(), Controller::browseFileSystemAction);
    EXPECT_EQ(items[7]->title(), "[Generate Icon]\u2026");
    EXPECT_EQ(items[7]->action(), Controller::generateImageAction);
    EXPECT_EQ(items[7]->isEnabled(), row.generateEnabled);
    EXPECT_EQ(items[7]->preferredImageVisibility(), row.generateImageVisibility);
    auto spark = std::dynamic_pointer_cast<SymbolImage>(items[7]->image());
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->symbolName(), "apple.intelligence");
    EXPECT_EQ(spark->accessibilityDescription(), "AI");
    EXPECT_EQ(items[8]->title(), "[Reset]");
    EXPECT_EQ(items[8]->action(), Controller::resetAction);

    // Indexes 0, 1 and 5 are the face, the heading and the separator, which are not commands. Item
    // 7 is let off the enabled check because its state depends on the row and was compared above.
    for (std::size_t i : {2u, 3u, 4u, 6u, 7u, 8u}) {
        EXPECT_EQ(items[i]->target(), controller) << items[i]->title();
        EXPECT_TRUE(items[i]->isEnabled() || i == 7) << items[i]->title();
    }
    for (const auto& item : items) EXPECT_EQ(item->keyEquivalent(), "") << item->title();
}

// Generation needs both 15.4 or later and availability: at 15.3 the item is disabled even though
// availability is true. The image visibility follows the version alone and changes from 0 to 1 at
// 27, whether or not generation is available.
INSTANTIATE_TEST_SUITE_P(Rows, NamedImageActionsMenu,
                         testing::Values(MenuCase{"before 15.4", {15, 3, 0}, true, false, 0},
                                         MenuCase{"15.4 unavailable", {15, 4, 0}, false, false, 0},
                                         MenuCase{"15.4 available", {15, 4, 0}, true, true, 0},
                                         MenuCase{"26.4 available", {26, 4, 0}, true, true, 0},
                                         MenuCase{"27 available", {27, 0, 0}, true, true, 1},
                                         MenuCase{"27 unavailable", {27, 0, 0}, false, false, 1}),
                         testkit::NamedBy<&MenuCase::label>());

TEST_F(NamedImageLibrary, StylesFromTheMenuFilterAndAllShowsEverythingAgain) {
    controller->updateNamedImages();
    choose("Line");
    EXPECT_EQ(controller->selectedStyleName(), "Line");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"line/server", "line/cat"}));
    // Choosing a style leaves the button on item 0, so its face stays the same and does not turn
    // into the chosen style.
    EXPECT_EQ(controller->popupButtonActions()->indexOfSelectedItem(), 0);

    choose("[All]");
    EXPECT_EQ(controller->selectedStyleName(), "");
    EXPECT_EQ(shownNames().size(), 5u);
    // Opened again to read the marks for the new state; with no style chosen the mark sits on
    // "All".
    auto menu = openedMenu();
    EXPECT_EQ(menu->itemWithTitle("[All]")->state(), MenuItem::State::on);
    EXPECT_EQ(menu->itemWithTitle("Line")->state(), MenuItem::State::off);
    EXPECT_EQ(menu->itemWithTitle("Fill")->state(), MenuItem::State::off);
}

TEST_F(NamedImageLibrary, BrowseGenerateAndResetGoToTheDelegate) {
    // The generate item can be chosen only when enabled, which takes availability and a version of
    // at least 15.4.
    testkit::GenerationAvailability availability(true);
    Application::shared()->setSystemVersion({26, 0, 0});
    controller->updateNamedImages();
    // Gives the grid a selection, so that the checks below can tell which commands clear it.
    controller->collectionView()->userClicksItem(1);
    choose("[Browse File System]\u2026");
    choose("[Generate Icon]\u2026");
    // Browsing and generating leave the selection alone; only the reset further down empties it.
    EXPECT_EQ(controller->collectionView()->selectionIndexes().size(), 1u);
    choose("[Reset]");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"browse", "generate", "reset"}));
    EXPECT_TRUE(controller->collectionView()->selectionIndexes().empty());

    // Without a delegate the menu does nothing more than reset its button.
    controller->setDelegate(nullptr);
    choose("[Reset]");
    // The fixture still owns the delegate after it was detached, so its record can be read, and it
    // has not grown.
    EXPECT_EQ(delegate->events.size(), 3u);
}

TEST_F(NamedImageLibrary, ClickingAnIconSelectsItAloneAndTellsTheDelegate) {
    controller->updateNamedImages();
    auto grid = controller->collectionView();
    grid->userClicksItem(2);
    // The second click replaces the first selection, yet the delegate hears of both.
    grid->userClicksItem(3);
    EXPECT_EQ(delegate->selected, (std::vector<std::string>{"fill/server", "fill/cat"}));
    EXPECT_EQ(grid->selectionIndexes(), std::set<std::int64_t>{3});
    // The flag on the icon objects follows the grid: icon 2 was set by the first click and has to
    // be cleared again by the second.
    for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i]->isSelected(), i == 3) << icons[i]->name();

    // The cast is needed because selectedItemBorderColor belongs to the library's own item class.
    auto selected = std::dynamic_pointer_cast<VXNamedImageCollectionViewItem>(grid->itemAtIndex(3));
    auto other = grid->itemAtIndex(2);
    ASSERT_TRUE(selected->view()->layer());
    EXPECT_EQ(selected->view()->layer()->borderWidth(), 2.0);
    EXPECT_EQ(selected->view()->layer()->cornerRadius(), 4.0);
    EXPECT_EQ(selected->view()->layer()->borderColor(), selected->selectedItemBorderColor());
    EXPECT_EQ(other->view()->layer()->borderWidth(), 0);
    // Deselecting takes the colour away as well as the width, so nothing of the first click's
    // border remains.
    EXPECT_EQ(other->view()->layer()->borderColor(), nullptr);
}

TEST_F(NamedImageLibrary, AnIconMarkedSelectedShowsSelectedWhenItsCellIsMade) {
    // Set on the icon before any cell exists; the grid has to pick the flag up during the update
    // and must not reset it.
    icons[1]->setIsSelected(true);
    controller->updateNamedImages();
    EXPECT_EQ(controller->collectionView()->selectionIndexes(), std::set<std::int64_t>{1});
    EXPECT_TRUE(controller->collectionView()->itemAtIndex(1)->isSelected());
    EXPECT_TRUE(icons[1]->isSelected());
}

TEST_F(NamedImageLibrary, SelectingAnIconTheFiltersHideClearsTheFiltersFirst) {
    controller->setSelectedStyleName("Fill");
    controller->searchField()->userTypes("Rack");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"fill/server"});

    // This icon is "Cat" in the style "Line", so both the style "Fill" and the search "Rack" hide
    // it, and both have to go.
    controller->selectNamedImageAndClearFiltersIfNecessary(icons[1]);
    EXPECT_EQ(controller->searchField()->stringValue(), "");
    EXPECT_EQ(controller->selectedStyleName(), "");
    EXPECT_EQ(shownNames().size(), 5u);
    EXPECT_EQ(controller->collectionView()->selectionIndexes(), std::set<std::int64_t>{1});

    // An icon shown already is selected without touching the filters; one
    // that is no icon of the library changes nothing.
    controller->setSelectedStyleName("Line");
    // Setting the style from code is followed by an explicit update. Icon 0 has index 0 in the
    // "Line" list as well as in the full one.
    controller->updateNamedImages();
    controller->selectNamedImageAndClearFiltersIfNecessary(icons[0]);
    EXPECT_EQ(controller->selectedStyleName(), "Line");
    EXPECT_EQ(controller->collectionView()->selectionIndexes(), std::set<std::int64_t>{0});
    controller->selectNamedImageAndClearFiltersIfNecessary(icon("x", "X", "Line", testkit::red));
    EXPECT_EQ(controller->collectionView()->selectionIndexes(), std::set<std::int64_t>{0});
    // Null is not treated like an unknown icon: it clears the selection.
    controller->selectNamedImageAndClearFiltersIfNecessary(nullptr);
    EXPECT_TRUE(controller->collectionView()->selectionIndexes().empty());
}

TEST_F(NamedImageLibrary, CommandFInTheGridPutsTheCaretIntoTheSearchField) {
    controller->updateNamedImages();
    auto grid = controller->collectionView();
    ASSERT_TRUE(window->makeFirstResponder(grid));
    // The right key with the wrong modifiers, and next the right modifier with another key;
    // neither may move the focus.
    window->keyDown("f", EventModifierFlag::shift | EventModifierFlag::option);
    EXPECT_EQ(window->firstResponder(), grid) << "F without Command stays with the grid";
    window->keyDown("g", EventModifierFlag::command);
    EXPECT_EQ(window->firstResponder(), grid);
    window->keyDown("f", EventModifierFlag::command);
    // While a text field is edited the first responder is the window's field editor and not the
    // field, so the search field is recognised as that editor's delegate.
    auto editor = std::dynamic_pointer_cast<TextView>(window->firstResponder());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->delegate(), std::static_pointer_cast<Object>(controller->searchField()));
}

TEST_F(NamedImageLibrary, PictureOfTheLibraryWithASelectedIcon) {
    controller->updateNamedImages();
    controller->collectionView()->userClicksItem(2);
    auto bitmap = testkit::writeSnapshot(*window, "named-image-library");
    // Only asserts that a picture was made; its look is not compared with anything.
    ASSERT_TRUE(bitmap);
}
