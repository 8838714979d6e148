/*
 * Exercises the icon chooser button from the outside: icons set in code, dropped on it, picked in
 * the library popover, browsed from disk or generated. The fixture puts one button in a small
 * window, with a recording delegate that supplies icons and judges them. Scripted user actions
 * stand in for menus, panels and alerts, so an action is queued before the call that opens the
 * thing it answers. Most outcomes are read back from the button as the custom flag, the image and
 * the icon name, while the delegate's counters show which steps consulted the host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>

#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/controls/VXIconLibraryProtocol.h>
#include <OrvexSDKKit/controls/VXOpenPanel.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardImage.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/GenerationAvailability.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using testing::Return;

namespace {

ScriptedUser& user() { return Application::shared()->user(); }

// Each override hands the key back unchanged, so the tests can compare labels and alert texts with
// the source strings whatever the machine's language. Format arguments are dropped; a placeholder
// in a key would stay visible in the result. The using-declarations keep the base class overloads
// callable, since overriding some of them would otherwise hide the rest.
class SourceTextLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    std::string localize(const std::string& key) override { return key; }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

// The image holds exactly one bitmap, so the side given here is the one a check of the first
// representation sees.
ImagePtr square(int side, Pixel colour) { return testkit::imageWith({testkit::solidBitmap(side, side, colour)}); }

// The host's rule: square and at least 16 pixels a side. Its library has
// two styles; it writes down what it was asked.
class HostDelegate : public VXIconChooserButtonDelegate {
public:
    // Counts the call before any early return, so a count of zero proves the host was not
    // consulted. Only the first representation is measured: 40x20 fails for its shape, 8x8 for its
    // size, and an image without representations fails before front() is reached.
    bool iconChooserButton(VXIconChooserButton&, const ImagePtr& image) override {
        ++conformityChecks;
        const auto& reps = image->representations();
        if (reps.empty()) return false;
        return reps.front()->pixelsWide() == reps.front()->pixelsHigh() && reps.front()->pixelsWide() >= 16;
    }
    // The name is noted before the lookup, so names without an image show up in namesAsked as
    // well. An unknown name gives null, which the button has to tell apart from an image that
    // breaks the rule.
    ImagePtr iconChooserButton(VXIconChooserButton&, const std::string& name) override {
        namesAsked.push_back(name);
        auto found = icons.find(name);
        return found == icons.end() ? nullptr : found->second;
    }
    // Shares its counter with the named images below, so one complete read of the library adds
    // two.
    std::vector<std::string> iconChooserButtonStyleNames(VXIconChooserButton&) override {
        ++libraryReads;
        return {"Line", "Fill"};
    }
    std::vector<VXNamedImagePtr> iconChooserButtonNamedImages(VXIconChooserButton&) override {
        ++libraryReads;
        return library;
    }
    // A case-sensitive substring match on the title: "Cat" finds both "Cat" and "Black Cat", and
    // an empty search finds everything because find returns 0 for it.
    bool iconChooserButton(VXIconChooserButton&, const VXNamedImagePtr& image, const std::string& search) override {
        return image->title().find(search) != std::string::npos;
    }

    // Must stay declared above library, whose initialisers read from this map; members are
    // initialised in declaration order. The two deliberately differ: "line/tiny" can be asked for
    // by name but is not in the library, while "line/cat" and "line/missing" are listed there but
    // have no entry here, so looking them up gives null.
    std::map<std::string, ImagePtr> icons{{"line/server", square(32, testkit::red)},
                                          {"fill/cat", square(32, testkit::black)},
                                          {"line/tiny", square(8, testkit::green)}};
    // Tests refer to these entries by position: 0 is the server, 1 the cat, 2 the black cat and 3
    // the icon whose lookup fails. Reordering them or inserting in front changes the expected
    // selection indexes.
    std::vector<VXNamedImagePtr> library{
        std::make_shared<VXNamedImage>("line/server", "Server", "Line", icons["line/server"]),
        std::make_shared<VXNamedImage>("line/cat", "Cat", "Line", square(32, testkit::blue)),
        std::make_shared<VXNamedImage>("fill/cat", "Black Cat", "Fill", icons["fill/cat"]),
        std::make_shared<VXNamedImage>("line/missing", "Missing", "Line", square(32, testkit::white)),
    };
    int conformityChecks = 0;
    int libraryReads = 0;
    std::vector<std::string> namesAsked;
};

// The encoder's result is dereferenced directly, so the width, height and colour passed in must be
// ones it can encode.
Data pngOf(int width, int height, Pixel colour = testkit::red) {
    return *testkit::solidBitmap(width, height, colour)->representationUsingType(BitmapImageRep::FileType::png);
}

// The checksum PNG uses for its chunks, worked out bit by bit without a table. The term 0u - (crc
// & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in only
// for set bits. The register starts as all ones and is inverted at the end, as the format
// requires.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG whose header declares far more pixels than an image
// may have.
Data pngDeclaringGiantSize() {
    // Starts from a real 2x2 PNG and rewrites only its header, so the pixel data no longer matches
    // the declared size. That makes the case cheap: 60000 x 60000 would be 3.6 billion pixels, yet
    // the file stays tiny.
    auto bytes = pngOf(2, 2).bytes();
    // Writes four bytes with the highest first, the byte order of PNG integers: 60000 is 0xEA60
    // and becomes 00 00 EA 60.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
    };
    // After the 8-byte signature come the header chunk's length at 8 and its type at 12, so the
    // width sits at 16 and the height at 20.
    put(16, 60000);
    put(20, 60000);
    // Has to come after both sizes are written, because the checksum covers them. It runs over the
    // 4 type bytes and 13 data bytes from offset 12, 17 in all, and is stored right behind them at
    // 29. With a stale checksum the file would count as damaged rather than too large.
    put(29, crc32(bytes.data() + 12, 17));
    return Data(std::move(bytes));
}

// Offers exactly one type, so a test knows which representation the button had to use; the type is
// declared before its data is stored.
PasteboardPtr pasteboardWith(const PasteboardType& type, const Data& data) {
    auto pasteboard = std::make_shared<Pasteboard>("icon drag");
    pasteboard->declareTypes({type}, nullptr);
    pasteboard->setData(data, type);
    return pasteboard;
}

// Only the text of the file URL travels on the pasteboard, not the file's bytes, so the file must
// still exist when the drop is performed.
PasteboardPtr fileDrag(const std::filesystem::path& path) {
    return pasteboardWith(Pasteboard::fileURLType, Data::fromString(URL::fileURL(path.string()).absoluteString()));
}

// Every test gets a fresh button, delegate and window. Tests that need a button outside any window
// create their own and give it the same host.
class IconChooser : public testkit::ApplicationTest {
protected:
    // The delegate is set before the button enters the view, because a button that arrives without
    // one asks the published services for it. The system version is fixed here so that results do
    // not depend on the machine; a test may raise it later.
    void SetUp() override {
        button->setDelegate(host);
        button->setDefaultIcon(defaultIcon);
        content->addSubview(button);
        window->setContentView(content);
        window->makeKeyAndOrderFront();
        Application::shared()->setSystemVersion({26, 0, 0});
    }
    // Several tests end with the library still open or with scripted actions that may not have
    // been used. Both are cleared before the base class tears down, so a leftover answer cannot be
    // given to a later menu or panel.
    void TearDown() override {
        for (const auto& popover : Popover::shownPopovers()) popover->close();
        user().forgetPendingActions();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    // Fetched from the button on each call instead of being kept, so a test always works with the
    // controller the button currently holds.
    std::shared_ptr<VXNamedImageCollectionViewController> library() {
        return button->namedImageCollectionViewController();
    }
    // The choice is queued first because performClick tracks the menu and needs its answer
    // waiting. The library must have been opened by a click on the button before this is called.
    void chooseInActionsMenu(const std::string& title) {
        user().will(chooseMenuItem(title));
        library()->popupButtonActions()->performClick();
    }
    // The alert the refusal put on the window, pressed away after the checks.
    void expectRefusalSheet() {
        // The assertions here leave only this helper when they fail, and the calling test goes on.
        // They guard the pointers and the button index used below them.
        auto sheet = window->attachedSheet();
        ASSERT_TRUE(sheet) << "no alert";
        auto alert = alertOfWindow(*sheet);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertStyle(), AlertStyle::warning);
        EXPECT_EQ(alert->messageText(), "Warning");
        EXPECT_EQ(alert->informativeText(),
                  "The image you selected cannot be used by Orvex Tolvy. Please choose a square image that is at "
                  "least 16x16 pixels in size.");
        ASSERT_EQ(alert->buttons().size(), 1u);
        EXPECT_EQ(alert->buttons()[0]->title(), "OK");
        // Pressing OK must also take the sheet off the window; otherwise it would still be
        // attached for whatever the test checks next.
        alert->buttons()[0]->performClick();
        EXPECT_FALSE(window->attachedSheet());
    }
    // Compares image pointers, so the button has to show the very object given as default, not an
    // equal copy. The icon name is left out on purpose, since it differs between cases: absent on
    // a new button, present and empty after a reset.
    void expectDefaultState() {
        EXPECT_FALSE(button->hasCustomIcon());
        EXPECT_EQ(button->image(), defaultIcon);
    }

    // Time moves only when a test advances it, which lets the delayed closing of the library be
    // checked exactly and without waiting.
    testkit::MainLoopVirtualClock clock;
    std::shared_ptr<HostDelegate> host = std::make_shared<HostDelegate>();
    ImagePtr defaultIcon = square(32, testkit::white);
    VXIconChooserButtonPtr button = create<VXIconChooserButton>(Rect{20, 20, 24, 24},
                                                                std::make_shared<SourceTextLocalizer>());
    ViewPtr content = std::make_shared<View>(Rect{0, 0, 240, 120});
    WindowPtr window = create<Window>(Rect{0, 0, 240, 120});
};

}  // namespace

// The icon getters and the displayed image differ at the start: image() already gives the default,
// while currentIcon() and currentIconName() are still empty.
TEST_F(IconChooser, StartsWithTheDefaultIconAnAccessoryLookAndTheDropTypes) {
    EXPECT_TRUE(std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell()));
    EXPECT_EQ(button->target(), button);
    EXPECT_EQ(button->action(), VXIconChooserButton::buttonAction);
    EXPECT_FALSE(button->acceptsFirstResponder());
    EXPECT_EQ(button->toolTip(), "Icon\u2026");
    auto types = button->registeredDraggedTypes();
    // Order does not matter here, but the set must match exactly; one more or one fewer registered
    // type fails the test.
    EXPECT_THAT(types, testing::UnorderedElementsAre(Pasteboard::fileURLType, Pasteboard::pngType, "public.tiff",
                                                     "public.jpeg"));
    expectDefaultState();
    EXPECT_FALSE(button->currentIcon());
    EXPECT_FALSE(button->currentIconName());
    EXPECT_EQ(
        VXIconChooserButton::supportedImageFileExtensions(),
        (std::vector<std::string>{"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "icns", "ico", "psd", "pdf"}));
    ASSERT_EQ(VXIconChooserButton::supportedImageFileTypes().size(), 11u);
    // Index 7 is "icns" in the extension list above too, which ties the two lists to the same
    // order.
    EXPECT_EQ(VXIconChooserButton::supportedImageFileTypes()[7]->fileExtension(), "icns");
    EXPECT_FALSE(VXIconChooserButton::supportedImageFileTypes()[7]->localizedDescription());
}

TEST_F(IconChooser, PropertiesSetTheStateWithoutAnyCheck) {
    struct Row {
        std::optional<std::string> written, read;
    };
    // Exactly one leading slash is removed, so "//line/cat" keeps its second one. No name and an
    // empty name stay distinct values and are not folded into each other.
    for (const auto& row : {Row{std::nullopt, std::nullopt}, Row{"/line/cat", "line/cat"},
                            Row{"//line/cat", "/line/cat"}, Row{"line/cat", "line/cat"}, Row{"", ""}}) {
        button->setCurrentIconName(row.written);
        EXPECT_EQ(button->currentIconName(), row.read) << row.written.value_or("(none)");
    }
    // At 4x4 this image would fail the host's rule, so its acceptance, together with the zero
    // count below, shows that the setters bypass the delegate.
    auto custom = square(4, testkit::blue);
    button->setHasCustomIcon(true);
    button->setCurrentIcon(custom);
    EXPECT_EQ(button->image(), custom);
    button->setDefaultIcon(square(32, testkit::green));
    EXPECT_EQ(button->image(), custom) << "a new default does not replace a custom icon";
    EXPECT_EQ(host->conformityChecks, 0);
}

// Follows the whole path for a name: the delegate supplies the image, then judges it, and only
// then do the flag, the image and the name change.
TEST_F(IconChooser, ANamedIconSetInCodeGoesThroughTheDelegate) {
    button->setCustomImageNamed("line/server");
    EXPECT_TRUE(button->hasCustomIcon());
    EXPECT_EQ(button->image(), host->icons["line/server"]);
    EXPECT_EQ(button->currentIconName(), "line/server");

    // The current name, an empty name, a name without an image: nothing.
    button->setCustomImageNamed("line/server");
    button->setCustomImageNamed("");
    button->setCustomImageNamed("no/such");
    // Four calls leave two entries: the repeated name and the empty one end before the delegate is
    // asked, while "no/such" is asked for and yields null. A missing image is passed over
    // silently, unlike a refused one, which brings up the warning.
    EXPECT_EQ(host->namesAsked, (std::vector<std::string>{"line/server", "no/such"}));
    EXPECT_EQ(button->currentIconName(), "line/server");
    EXPECT_FALSE(window->attachedSheet());
}

// The 8x8 icon is found by name but fails the minimum of 16, so this reaches the refusal and not
// the missing-image path. The name stays absent because a refused icon must leave no trace.
TEST_F(IconChooser, ARefusedImageShowsTheWarningAsASheetAndChangesNothing) {
    button->setCustomImageNamed("line/tiny");
    expectRefusalSheet();
    expectDefaultState();
    EXPECT_FALSE(button->currentIconName());
}

// This button belongs to no window, so there is nothing to attach a sheet to and the alert runs
// modally. The answer must be queued before the name is set, since that call returns only after
// the alert is dismissed.
TEST_F(IconChooser, ARefusedImageShowsTheWarningModallyWithoutAWindow) {
    auto loose = create<VXIconChooserButton>(Rect{0, 0, 24, 24}, std::make_shared<SourceTextLocalizer>());
    loose->setDelegate(host);
    // The assertions inside the callback can leave only the callback, so this flag is what proves
    // that the alert really appeared.
    bool shown = false;
    user().will({"press OK in the refusal", ModalWindowAnswer{0, [&shown](Window& window) {
                                                                  auto alert = alertOfWindow(window);
                                                                  ASSERT_TRUE(alert);
                                                                  shown = true;
                                                                  EXPECT_EQ(alert->messageText(), "Warning");
                                                                  ASSERT_EQ(alert->buttons().size(), 1u);
                                                                  EXPECT_EQ(alert->buttons()[0]->title(), "OK");
                                                                  alert->buttons()[0]->performClick();
                                                              }}});
    loose->setCustomImageNamed("line/tiny");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(loose->hasCustomIcon());
}

// With no delegate to supply or accept an image, every route ends at the default icon. The drop
// still reports success, so its return value does not tell whether an icon was chosen.
TEST_F(IconChooser, WithoutADelegateNothingIsChosen) {
    button->setDelegate(nullptr);
    button->setCustomImageNamed("line/server");
    // A drop of an image is still performed.
    EXPECT_TRUE(userDrops(pasteboardWith(Pasteboard::pngType, pngOf(32, 32)), button));
    expectDefaultState();
    button->performClick();
    EXPECT_TRUE(library()->namedImages().empty());
    // Matching is the delegate's task as well: the host would accept two of these titles for
    // "Cat", but without it the filter lets nothing through.
    EXPECT_TRUE(library()->filterNamedImages(host->library, "Cat", std::nullopt).empty());
}

// The four outcomes are separate because they do not follow from one another. An image the host
// refuses is performed but not chosen, and a damaged file is offered, fails to perform and still
// shows the warning.
struct DropCase {
    std::string label;
    // A function instead of a finished pasteboard, so files are written into the running test's
    // own folder and not while the cases are being registered.
    std::function<PasteboardPtr(const testkit::ScratchDirectory&)> pasteboard;
    bool offered;    // the button takes the drag at all
    bool performed;  // the drop reports success
    bool chosen;     // the image became the icon
    bool refusal;    // the warning shows
};

// Found by GoogleTest through the type's namespace, so a failing case is printed by its label and
// not as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.label; }

class IconChooserDrops : public IconChooser, public testing::WithParamInterface<DropCase> {};

TEST_P(IconChooserDrops, GoThroughTheDelegateAndRefuseWhatIsNoUsableImage) {
    const auto& row = GetParam();
    // Declared in the test body so that the files behind a drag exist through both the entering
    // check and the drop.
    testkit::ScratchDirectory folder;
    auto pasteboard = row.pasteboard(folder);
    const DraggingInfo info(pasteboard, nullptr, DragOperations::every);
    // Entering is checked on its own, before the drop, because a drag that is offered can still
    // fail once its content is read.
    EXPECT_EQ(button->draggingEntered(info), row.offered ? DragOperations::copy : DragOperations::none);
    EXPECT_EQ(userDrops(pasteboard, button), row.performed);
    EXPECT_EQ(button->hasCustomIcon(), row.chosen);
    if (row.chosen) {
        // A dropped image comes from no library, so its name is present but empty. The comparison
        // fails for an absent name as well.
        EXPECT_EQ(button->currentIconName(), "");
        EXPECT_EQ(button->image(), button->currentIcon());
    } else {
        EXPECT_EQ(button->image(), defaultIcon);
    }
    if (row.refusal) {
        expectRefusalSheet();
    } else {
        EXPECT_FALSE(window->attachedSheet());
    }
}

// The file rows show that the extension decides the offer and the content decides the drop:
// neither "notes.txt" nor "broken.png" holds an image, yet only the second is offered. The giant
// PNG is square and far above 16 pixels, so the host's rule would let it pass; its refusal comes
// from the button's own limits.
INSTANTIATE_TEST_SUITE_P(
    Rows, IconChooserDrops,
    testing::Values(
        DropCase{"PNG data", [](const auto&) { return pasteboardWith(Pasteboard::pngType, pngOf(32, 32)); }, true, true,
                 true, false},
        DropCase{"image file", [](const auto& dir) { return fileDrag(dir.write("Server.PNG", {pngOf(24, 24)})); }, true,
                 true, true, false},
        // The delegate's refusal still counts as a performed drop.
        DropCase{"refused by the host", [](const auto&) { return pasteboardWith(Pasteboard::pngType, pngOf(40, 20)); },
                 true, true, false, true},
        DropCase{"text file", [](const auto& dir) { return fileDrag(dir.write("notes.txt", {Data::fromString("x")})); },
                 false, false, false, false},
        DropCase{"damaged image file",
                 [](const auto& dir) { return fileDrag(dir.write("broken.png", {Data::fromString("no picture")})); },
                 true, false, false, true},
        DropCase{"image over the pixel limits",
                 [](const auto&) { return pasteboardWith(Pasteboard::pngType, pngDeclaringGiantSize()); }, true, false,
                 false, true},
        DropCase{"plain text",
                 [](const auto&) { return pasteboardWith(Pasteboard::stringType, Data::fromString("x")); }, false,
                 false, false, false}),
    testkit::NamedBy<&DropCase::label>());

// The third argument names the drag's source. The same 32x32 PNG is accepted when it comes from
// elsewhere, so only the source can explain the refusal, and it happens before the host is
// consulted.
TEST_F(IconChooser, ItsOwnIconDroppedOnItselfIsRefused) {
    auto pasteboard = pasteboardWith(Pasteboard::pngType, pngOf(32, 32));
    EXPECT_FALSE(userDrops(pasteboard, button, button));
    expectDefaultState();
    EXPECT_EQ(host->conformityChecks, 0);
    // A drag the source allows only to move is not taken.
    EXPECT_EQ(button->draggingEntered(DraggingInfo(pasteboard, nullptr, DragOperations::move)), DragOperations::none);
}

TEST_F(IconChooser, TheLibraryOpensBesideTheButtonAndSelectsAndScrollsToTheCurrentIcon) {
    // Enough icons before the current one that it starts out of sight.
    std::vector<VXNamedImagePtr> fillers;
    // The 60 fillers go in front, which moves "fill/cat" from index 2 to 62. The colour varies
    // with i and peaks at 59 * 4 = 236, still within a byte.
    for (int i = 0; i < 60; ++i)
        fillers.push_back(std::make_shared<VXNamedImage>("filler/" + std::to_string(i), "Filler", "Line",
                                                         square(32, Pixel{std::uint8_t(i * 4), 128, 200, 255})));
    // Has to happen before the first click, because the button reads the host's library only once.
    host->library.insert(host->library.begin(), fillers.begin(), fillers.end());
    // Sets the state directly instead of choosing the icon by name, so that namesAsked stays empty
    // and can show that opening the library does not choose anything.
    button->setHasCustomIcon(true);
    button->setCurrentIconName("fill/cat");
    button->performClick();
    auto popover = button->popoverLibrary();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), Popover::Behavior::semitransient);
    EXPECT_EQ(popover->preferredEdge(), RectEdge::maxX);
    EXPECT_EQ(popover->positioningView(), button);
    EXPECT_EQ(popover->contentViewController(), library());
    EXPECT_EQ(library()->styleNames(), (std::vector<std::string>{"Line", "Fill"}));
    auto grid = library()->collectionView();
    EXPECT_EQ(grid->selectionIndexes(), std::set<std::int64_t>{62});
    EXPECT_TRUE(host->library[62]->isSelected());
    EXPECT_TRUE(host->namesAsked.empty()) << "the current icon is not chosen again";
    auto scroll = grid->enclosingScrollView();
    ASSERT_TRUE(scroll);
    const Rect visible = scroll->documentVisibleRect();
    const Rect current = grid->frameForItemAtIndex(62);
    // The intersection equals the item's frame only if the whole item is visible. The next check,
    // that item 0 is out of view, shows that the grid really scrolled and is not simply tall
    // enough for everything.
    EXPECT_EQ(visible.intersection(current), current) << "the current icon is scrolled into view";
    EXPECT_TRUE(visible.intersection(grid->frameForItemAtIndex(0)).isEmpty());

    auto bitmap = testkit::writeSnapshot(*popover->popoverWindow(), "icon-chooser-library");
    EXPECT_TRUE(bitmap);
}

// "Server" combined with "Line" leaves one of the four icons. The current icon is then set to one
// the filters hide, and reopening must still show that single match instead of widening the list
// to reveal it.
TEST_F(IconChooser, LaterShowingsKeepTheFiltersAndReadTheLibraryOnlyOnce) {
    button->performClick();
    library()->searchField()->userTypes("Server");
    library()->setSelectedStyleName("Line");
    library()->updateNamedImages();
    EXPECT_EQ(library()->filteredNamedImages().size(), 1u);
    button->popoverLibrary()->close();

    // The second click keeps the filters and does not scroll.
    button->setCurrentIconName("fill/cat");
    button->performClick();
    EXPECT_EQ(library()->filteredNamedImages().size(), 1u);
    EXPECT_EQ(library()->searchField()->stringValue(), "Server");
    // One read of the style names and one of the images, although the library was shown twice.
    EXPECT_EQ(host->libraryReads, 2) << "styles and icons are read once";
}

// The counterpart of the previous test: with no filters set, all four icons are listed and the
// selection falls on index 2. The name alone decides it, as the custom flag was never set.
TEST_F(IconChooser, AFreshButtonSelectsTheCurrentIconAmongAllIcons) {
    button->setCurrentIconName("fill/cat");
    button->performClick();
    EXPECT_EQ(library()->filteredNamedImages().size(), 4u);
    EXPECT_EQ(library()->collectionView()->selectionIndexes(), std::set<std::int64_t>{2});
}

// The icon changes at once on the click; only the closing waits.
TEST_F(IconChooser, ChoosingInTheLibraryAppliesTheIconAndClosesAfterAFifthOfASecond) {
    button->performClick();
    auto popover = button->popoverLibrary();
    library()->collectionView()->userClicksItem(0);
    EXPECT_TRUE(button->hasCustomIcon());
    EXPECT_EQ(button->currentIconName(), "line/server");
    EXPECT_EQ(button->image(), host->icons["line/server"]);
    // Brackets the 0.2 second delay: still open at 0.19, closed at 0.21. The run loop has to be
    // run after each step, because advancing the clock alone does not deliver the due timer.
    clock.clock().advance(0.19);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(popover->isShown());
    clock.clock().advance(0.02);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(popover->isShown());

    // The icon that is current already: the delegate is not asked.
    button->performClick();
    EXPECT_EQ(library()->collectionView()->selectionIndexes(), std::set<std::int64_t>{0});
    host->namesAsked.clear();
    // Item 1 is looked up but has no image, so "line/server" remains the current icon. That is why
    // the following click on item 0 counts as choosing the current one and adds no second entry.
    library()->collectionView()->userClicksItem(1);
    library()->collectionView()->userClicksItem(0);
    EXPECT_EQ(host->namesAsked, std::vector<std::string>{"line/cat"}) << "only the other icon is looked up";
}

// Entry 3 has a picture in the grid, but the delegate returns null for its name. The library
// closes after the same delay as for a successful choice, and no warning is expected.
TEST_F(IconChooser, ALibraryIconWithoutAnImageClosesTheLibraryAndChangesNothing) {
    button->performClick();
    auto popover = button->popoverLibrary();
    library()->collectionView()->userClicksItem(3);
    EXPECT_EQ(host->namesAsked, std::vector<std::string>{"line/missing"});
    clock.clock().advance(0.25);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(popover->isShown());
    expectDefaultState();
}

// Reset closes the library immediately, without the clock being advanced, unlike a click on an
// icon.
TEST_F(IconChooser, ResetFromTheLibraryBringsBackTheDefaultAndClearsTheFilters) {
    button->setCustomImageNamed("line/server");
    button->performClick();
    library()->searchField()->userTypes("Cat");
    chooseInActionsMenu("Fill");
    chooseInActionsMenu("Reset");
    EXPECT_FALSE(button->popoverLibrary()->isShown());
    expectDefaultState();
    // After a reset currentIcon() holds the default, whereas on a new button it is empty; code
    // that reads it must expect both.
    EXPECT_EQ(button->currentIcon(), defaultIcon);
    ASSERT_TRUE(button->currentIconName());
    EXPECT_EQ(*button->currentIconName(), "") << "present and empty, not absent";
    EXPECT_EQ(library()->searchField()->stringValue(), "");
    EXPECT_EQ(library()->selectedStyleName(), "");
    EXPECT_TRUE(library()->collectionView()->selectionIndexes().empty());
}

TEST_F(IconChooser, BrowsingOffersTheImageTypesAndTakesAFileWithACapitalExtension) {
    testkit::ScratchDirectory folder;
    const auto file = folder.write("SERVER.PNG", {pngOf(48, 48)});
    button->performClick();
    chooseInActionsMenu("Browse File System\u2026");
    EXPECT_FALSE(button->popoverLibrary()->isShown());
    // An alert can be attached as a sheet too, so the cast confirms that it is the open panel.
    auto panel = std::dynamic_pointer_cast<OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(panel) << "the panel runs as a sheet on the button's window";
    EXPECT_EQ(panel->message(), "Please choose a square image that is at least 16x16 pixels in size.");
    EXPECT_EQ(panel->allowedContentTypes().size(), 11u);
    EXPECT_FALSE(panel->allowsMultipleSelection());
    panel->userChooses({file.string()});
    // The main loop is run until idle before the result is checked, so work queued by the panel's
    // completion has been done.
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(button->hasCustomIcon());
    EXPECT_EQ(button->currentIconName(), "");
    EXPECT_EQ(button->image()->representations().front()->pixelsWide(), 48);
}

// The file is named ".jpeg" but contains PNG data, and it is accepted: the extension only has to
// be an allowed one, and the content is decoded for what it is.
TEST_F(IconChooser, BrowsingWithoutAWindowRunsThePanelModally) {
    testkit::ScratchDirectory folder;
    const auto good = folder.write("icon.jpeg", {pngOf(20, 20)});
    auto loose = create<VXIconChooserButton>(Rect{0, 0, 24, 24}, std::make_shared<SourceTextLocalizer>());
    loose->setDelegate(host);
    loose->performClick();
    auto actions = loose->namedImageCollectionViewController()->popupButtonActions();
    // The menu is tracked first, then the panel runs.
    user().will(chooseMenuItem("Browse File System\u2026"));
    user().will(cancelPanel());
    actions->performClick();
    EXPECT_FALSE(loose->hasCustomIcon()) << "a cancelled panel changes nothing";

    user().will(chooseMenuItem("Browse File System\u2026"));
    user().will(choosePanelPaths({good.string()}));
    actions->performClick();
    EXPECT_TRUE(loose->hasCustomIcon());
    // Nothing left in the queue means that both menu choices and both panel answers were used, so
    // the panel did run modally each time.
    EXPECT_EQ(user().pendingActionCount(), 0u);
}

// The ".gif" extension gets the file past the panel and its first bytes look like a GIF, but the
// rest cannot be decoded. The warning follows as a sheet of its own once the panel is gone.
TEST_F(IconChooser, AChosenFileThatIsNoImageGetsTheWarning) {
    testkit::ScratchDirectory folder;
    const auto fake = folder.write("fake.gif", {Data::fromString("GIF89a but not really")});
    button->performClick();
    chooseInActionsMenu("Browse File System\u2026");
    auto panel = std::dynamic_pointer_cast<OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(panel);
    panel->userChooses({fake.string()});
    RunLoop::main().runUntilIdle();
    expectRefusalSheet();
    expectDefaultState();
}

TEST_F(IconChooser, AGeneratedIconIsAFreeImageAndCancellingChangesNothing) {
    // Decides for this test whether generation counts as available, independently of the machine;
    // it has to live until the test ends.
    testkit::GenerationAvailability availability(true);
    Application::shared()->setSystemVersion({27, 0, 0});
    button->performClick();
    chooseInActionsMenu("Generate Icon\u2026");
    EXPECT_FALSE(button->popoverLibrary()->isShown());
    auto popover = button->imagePlaygroundPopoverController()->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->positioningView(), button);
    EXPECT_EQ(popover->preferredEdge(), RectEdge::maxY);
    auto generator = std::dynamic_pointer_cast<ImageGenerationController>(popover->contentViewController());
    ASSERT_TRUE(generator);
    generator->userCancels();
    expectDefaultState();

    button->performClick();
    chooseInActionsMenu("Generate Icon\u2026");
    // Fetched again because every showing builds a new popover with a new generator; the one from
    // the cancelled round is no longer in use.
    generator = std::dynamic_pointer_cast<ImageGenerationController>(
        button->imagePlaygroundPopoverController()->popover()->contentViewController());
    // The bitmap is 64 pixels wide but the glyph reports 32x32, so the size checked below can only
    // come from the glyph.
    generator->userCreatesGlyph(std::make_shared<AdaptiveImageGlyph>(
        testkit::solidBitmap(64, 64, testkit::green)->bitmap(), Point{}, Size{32, 32}));
    EXPECT_TRUE(button->hasCustomIcon());
    EXPECT_EQ(button->currentIconName(), "");
    EXPECT_EQ(button->image()->size(), (Size{32, 32}));
}

TEST_F(IconChooser, WithoutGenerationTheMenuItemIsDisabled) {
    testkit::GenerationAvailability availability(false);
    button->performClick();
    // The menu is opened and dismissed once before the item is inspected, so its state is read
    // after the menu has been shown.
    user().will(dismissMenu());
    library()->popupButtonActions()->performClick();
    auto item = library()->popupButtonActions()->menu()->itemWithTitle("Generate Icon\u2026");
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(IconChooser, TheHostsDelegateIsTakenWhenTheButtonFirstEntersAView) {
    auto& services = testkit::publishedMockServices();
    auto other = std::make_shared<HostDelegate>();
    // WillOnce also forbids a second call, so removing the button and adding it again checks that
    // the delegate is asked for only once.
    EXPECT_CALL(*services.ui, iconChooserButtonDelegate()).WillOnce(Return(other));
    auto fresh = create<VXIconChooserButton>(Rect{0, 0, 24, 24}, std::make_shared<SourceTextLocalizer>());
    content->addSubview(fresh);
    EXPECT_EQ(fresh->delegate(), other);
    fresh->removeFromSuperview();
    content->addSubview(fresh);
    // The mock services are shared, so the first expectation is checked and cleared here, before
    // the opposite one is set below.
    testing::Mock::VerifyAndClearExpectations(services.ui.get());

    // One given beforehand stays.
    auto given = create<VXIconChooserButton>(Rect{0, 0, 24, 24}, std::make_shared<SourceTextLocalizer>());
    given->setDelegate(host);
    EXPECT_CALL(*services.ui, iconChooserButtonDelegate()).Times(0);
    content->addSubview(given);
    EXPECT_EQ(given->delegate(), host);
    testing::Mock::VerifyAndClearExpectations(services.ui.get());
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others, so no earlier test has
// configured the services. The statement runs in a child process, which lets it stop there without
// ending the test run. The message is matched as a regular expression against the error output.
TEST(IconChooserDeathTest, MadeWithoutALocalizerBeforeTheRegistryStops) {
    EXPECT_DEATH(create<VXIconChooserButton>(Rect{0, 0, 24, 24}),
                 "VXSDKServices.shared was accessed before it was configured");
}

// The host-side library interfaces carry no behaviour; a host can
// implement them.
TEST(IconLibraryInterfaces, AreImplementableByTheHost) {
    struct Library : VXIconLibraryProtocol {
        std::vector<std::any> styleInfos() const override { return {}; }
        std::vector<std::string> styleNames() const override { return {"Line"}; }
        ImagePtr iconNamed(const std::string&) const override { return nullptr; }
    };
    Library library;
    const VXIconLibraryProtocol& asInterface = library;
    EXPECT_EQ(asInterface.styleNames(), std::vector<std::string>{"Line"});
    static_assert(std::is_abstract_v<VXIconLibraryStyleInfoProtocol>);
    static_assert(std::is_abstract_v<VXIconLibraryIconInfoProtocol>);
}
