/*
 * Exercises the popover that shows the shared font panel's content, together with the process-wide
 * font manager it reports through. The fixture reads the shared state while it is constructed and
 * puts it back in TearDown, so a test may change target, delegate, font and accessory view. Most
 * tests show the popover on a window, let the panel act as if the user had picked something, and
 * then look at manager, panel and recording delegate. A parameterized suite repeats showing and
 * closing for several system versions, and a death test covers a manager that can make no panel.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXFontPanelPopover.h>
#include <OrvexSDKKit/extensions/FontExtensions.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

// Keeps the popover and the font of one callback at the same index of two lists, so a test can
// check how many picks arrived, in which order and from whom. The popovers are raw pointers meant
// for comparing identity; they keep nothing alive.
class RecordingDelegate : public VXFontPanelPopoverDelegate {
public:
    void fontPanelPopover(VXFontPanelPopover& popover, const FontPtr& font) override {
        popovers.push_back(&popover);
        fonts.push_back(font);
    }
    std::vector<VXFontPanelPopover*> popovers;
    std::vector<FontPtr> fonts;
};

// Compares by value, because equal fonts may be different objects. Two null pointers do not count
// as the same font, so a missing font fails the expectation.
bool sameFont(const FontPtr& a, const FontPtr& b) { return a && b && a->isEqual(*b); }

// The shared font manager and panel are as they were after each test.
class FontPanelPopover : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->makeKeyAndOrderFront();
        // A known target that is not null lets a test tell "the target was given back" from "there
        // is no target".
        manager->setTarget(earlierTarget);
    }
    void TearDown() override {
        // Closing comes first because a closing popover can hand its remembered target back to the
        // manager. Done after the restoring lines below, it would overwrite the saved target with
        // the one from SetUp.
        for (const auto& shown : Popover::shownPopovers()) shown->close();
        manager->setSelectedFont(savedFont, savedMultiple);
        manager->setTarget(savedTarget);
        setVx_delegate(*manager, savedDelegate);
        panel->setAccessoryView(savedAccessory);
        if (!panelWasVisible) panel->close();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }

    // Takes the last entry of the list as the current popover. Null means that none is shown,
    // which the system version tests use as an answer of its own.
    PopoverPtr shownPopover() const {
        auto shown = Popover::shownPopovers();
        return shown.empty() ? nullptr : shown.back();
    }

    // Members are initialized in the order of declaration and before SetUp runs. The manager and
    // the panel must therefore stay above the saved values that read them, and the saved values
    // above everything that changes the shared state.
    FontManagerPtr manager = FontManager::shared();
    FontPanelPtr panel = VXFontPanelPopover::sharedFontPanel();
    FontPtr savedFont = manager->selectedFont();
    bool savedMultiple = manager->isMultiple();
    ObjectPtr savedTarget = manager->target();
    ObjectPtr savedDelegate = vx_delegate(*manager);
    ViewPtr savedAccessory = panel->accessoryView();
    bool panelWasVisible = panel->isVisible();

    WindowPtr window = create<Window>(Rect{0, 0, 600, 400});
    ObjectPtr earlierTarget = std::make_shared<Object>();
    // Creating a popover already selects the system font in the shared manager, so this member has
    // to come after savedFont and savedMultiple. Moved above them, TearDown would restore the
    // system font instead of the font found at the start.
    VXFontPanelPopoverPtr popover = create<VXFontPanelPopover>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(FontPanelPopover, ANewPopoverSelectsTheSystemFontAlone) {
    const auto systemFont = Font::systemFont(Font::systemFontSize());
    // Neither the font nor the multiple flag is what a new popover sets, so the expectations below
    // can hold only if creating one changed both.
    manager->setSelectedFont(std::make_shared<Font>("Menlo", 9), true);
    auto fresh = create<VXFontPanelPopover>();
    EXPECT_TRUE(sameFont(fresh->selectedFont(), systemFont));
    EXPECT_TRUE(sameFont(manager->selectedFont(), systemFont));
    EXPECT_FALSE(manager->isMultiple());

    EXPECT_EQ(VXFontPanelPopover::shared(), VXFontPanelPopover::shared());
    EXPECT_TRUE(sameFont(VXFontPanelPopover::shared()->selectedFont(), systemFont));
    EXPECT_EQ(VXFontPanelPopover::sharedFontManager(), manager);
    EXPECT_EQ(VXFontPanelPopover::sharedFontPanel(), panel);

    auto menlo = std::make_shared<Font>("Menlo", 11);
    // The flag is turned on again to show that setSelectedFont clears it in the manager even when
    // the font is the one already selected there.
    manager->setSelectedFont(menlo, true);
    fresh->setSelectedFont(menlo);
    EXPECT_EQ(fresh->selectedFont(), menlo);
    EXPECT_FALSE(manager->isMultiple()) << "selected alone";
    // Null is ignored rather than clearing the selection: the same Menlo object stays selected.
    fresh->setSelectedFont(nullptr);
    EXPECT_EQ(fresh->selectedFont(), menlo);
}

TEST_F(FontPanelPopover, ShowingBorrowsThePanelContentAndClosingGivesItBack) {
    // The panel is put on screen first, so that finding it hidden later proves that show closed
    // it.
    panel->orderFront();
    auto content = panel->contentView();
    ASSERT_TRUE(content);
    // The frame is copied now because show resizes the content view; close has to bring back
    // exactly this value.
    const Rect earlierFrame = content->frame();

    // This overload has no leading flag and acts as for a modal window: the popover becomes the
    // manager's vx_delegate and the target is left alone.
    popover->show({10, 10, 20, 20}, window->contentView(), RectEdge::maxY);
    auto shown = shownPopover();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->delegate(), popover);
    EXPECT_EQ(shown->behavior(), Popover::Behavior::semitransient);
    EXPECT_EQ(shown->contentSize(), (Size{500, 250}));
    EXPECT_FALSE(panel->isVisible()) << "the panel's own window is closed";
    EXPECT_EQ(panel->contentView(), nullptr);
    auto host = shown->contentViewController()->view();
    EXPECT_EQ(content->superview(), host);
    // The content is one point taller than the popover that holds it, 251 against 250, so the two
    // sizes must not be merged into one constant.
    EXPECT_EQ(content->frame(), (Rect{0, 0, 500, 251}));
    // Without a modal window the popover is the target, else the delegate.
    EXPECT_EQ(vx_delegate(*manager), popover);
    EXPECT_EQ(manager->target(), earlierTarget);

    popover->close();
    EXPECT_FALSE(shown->isShown());
    EXPECT_EQ(panel->contentView(), content);
    EXPECT_EQ(content->frame(), earlierFrame);
    // A view has one superview, so the host must be empty once the panel has its content back.
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(manager->target(), earlierTarget);
    EXPECT_EQ(vx_delegate(*manager), popover) << "the delegate stays";
}

TEST_F(FontPanelPopover, OutsideAModalWindowTheTargetIsSavedAndRestored) {
    // With the flag false the popover makes itself the manager's target and has to remember the
    // one it replaces.
    popover->show(false, {}, window->contentView(), RectEdge::minY);
    EXPECT_EQ(manager->target(), popover);
    popover->close(false);
    EXPECT_EQ(manager->target(), earlierTarget);

    // A target that went away meanwhile comes back as none.
    manager->setTarget(nullptr);
    // The target is already null when the popover is shown, so close must put null back and not
    // leave the popover as the target.
    popover->show(false, {}, window->contentView(), RectEdge::minY);
    popover->close();
    EXPECT_EQ(manager->target(), nullptr);
}

TEST_F(FontPanelPopover, ShowingAgainClosesTheFirstWithoutAnimation) {
    std::vector<bool> animatedCloses;
    auto observation = NotificationCenter::defaultCenter().addObserver(
        Popover::willCloseNotification, nullptr, [&](const Notification& notification) {
            // The flag is read while the notification is delivered, because animation is switched
            // on again afterwards and a later look would miss the change.
            animatedCloses.push_back(std::dynamic_pointer_cast<Popover>(notification.object)->animates());
        });
    popover->show(false, {}, window->contentView(), RectEdge::maxY);
    popover->show(false, {}, window->contentView(), RectEdge::maxX);
    EXPECT_EQ(animatedCloses, std::vector<bool>{false});
    auto shown = shownPopover();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->animates()) << "animation is on again";
    // The edge identifies the popover: maxX was passed to the second show, maxY to the first.
    EXPECT_EQ(shown->preferredEdge(), RectEdge::maxX);
    EXPECT_EQ(panel->contentView(), nullptr) << "borrowed again";
    EXPECT_EQ(manager->target(), popover);
    popover->close();
    EXPECT_EQ(animatedCloses, (std::vector<bool>{false, true}));
    // The order matters here. If the second show noted the target before closing the first
    // popover, it would note the popover itself, and this last close would leave that as the
    // target.
    EXPECT_EQ(manager->target(), earlierTarget) << "the first close gave the target back before the second show";
}

TEST_F(FontPanelPopover, APickReachesTheDelegateConvertedFromTheSelectedFont) {
    popover->setDelegate(delegate);
    // A bold font lets the family change below show that the weight is carried over.
    auto bold = std::make_shared<Font>("Helvetica-Bold", 13, std::nullopt, FontTraits{true, false});
    popover->setSelectedFont(bold);
    popover->show(false, {}, window->contentView(), RectEdge::maxY);
    // The popover is the manager's target here, so the pick reaches it without help. It converts
    // its own selected font, keeps the result and passes it to the delegate.
    panel->userChoosesSize(18);
    ASSERT_EQ(delegate->fonts.size(), 1u);
    EXPECT_EQ(delegate->popovers[0], popover.get());
    EXPECT_EQ(delegate->fonts[0]->fontName(), "Helvetica-Bold");
    EXPECT_EQ(delegate->fonts[0]->pointSize(), 18);
    EXPECT_EQ(popover->selectedFont(), delegate->fonts[0]);
    EXPECT_TRUE(sameFont(manager->selectedFont(), bold)) << "the manager is not told again";

    // The picks build on each other: 13 points become 18 with the first, and the second changes
    // the family of that result. Converting from the original font would give Times-Bold at 13.
    panel->userChoosesFamily("Times");
    ASSERT_EQ(delegate->fonts.size(), 2u);
    EXPECT_EQ(delegate->fonts[1]->fontName(), "Times-Bold") << "from the font the first pick made";
    EXPECT_EQ(delegate->fonts[1]->pointSize(), 18);
}

TEST_F(FontPanelPopover, InAModalWindowTheCallerForwardsTheChange) {
    popover->setDelegate(delegate);
    popover->show({}, window->contentView(), RectEdge::maxY);
    // In the modal form the change message goes to the manager's target, which is still the plain
    // object from SetUp, so the popover's delegate hears nothing yet.
    panel->userChoosesSize(24);
    EXPECT_TRUE(delegate->fonts.empty()) << "the earlier target had the message";
    // Forwarding goes through vx_delegate, which show set to the popover. The popover then
    // converts its font and tells its own delegate, and the true result says that the change was
    // passed on.
    ASSERT_TRUE(vx_forwardChangeFontToDelegateIfPossible(*manager));
    ASSERT_EQ(delegate->fonts.size(), 1u);
    EXPECT_EQ(delegate->fonts[0]->pointSize(), 24);
}

TEST_F(FontPanelPopover, MessagesWithoutAManagerChangeNothing) {
    popover->setDelegate(delegate);
    const auto before = popover->selectedFont();
    popover->changeFont(nullptr);
    // The message arrives by name with an object that is no font manager, so there is nothing to
    // convert with. The next line has a real manager but another message, which must leave the
    // font alone too.
    popover->perform("changeFont:", {std::make_shared<Object>()});
    popover->perform("changeAttributes:", {std::static_pointer_cast<Object>(manager)});
    EXPECT_TRUE(delegate->fonts.empty());
    EXPECT_EQ(popover->selectedFont(), before);
    popover->setDelegate(nullptr);
    // The popover is not shown and so is not the target; the choice only gives the manager
    // something to convert with. The direct call that follows then updates the selection even
    // without a delegate.
    manager->fontPanel(true)->userChoosesSize(10);
    popover->changeFont(manager);  // nobody to tell
    EXPECT_EQ(popover->selectedFont()->pointSize(), 10);
}

TEST_F(FontPanelPopover, TheAccessoryViewIsThePanelsEvenWhileNothingIsShown) {
    auto accessory = std::make_shared<View>(Rect{0, 0, 200, 30});
    popover->setAccessoryView(accessory);
    // The setter writes straight to the shared panel, so another popover reads the same view back.
    // TearDown has to restore it for the same reason.
    EXPECT_EQ(panel->accessoryView(), accessory);
    EXPECT_EQ(popover->accessoryView(), accessory);
    EXPECT_EQ(VXFontPanelPopover::shared()->accessoryView(), accessory) << "one panel for all";
    popover->setRepresentedObject(accessory);
    EXPECT_EQ(popover->representedObject(), accessory);
}

// One system version and whether the panel's content is expected in a popover there. If false, the
// panel's own window is expected instead.
struct VersionCase {
    std::string label;
    OperatingSystemVersion version;
    bool inPopover;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.label; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class FontPanelBySystemVersion : public FontPanelPopover, public testing::WithParamInterface<VersionCase> {};

TEST_P(FontPanelBySystemVersion, NewerSystemsShowThePanelWindowInstead) {
    Application::shared()->setSystemVersion(GetParam().version);
    // Closing the panel first means that any visibility seen in the loop comes from show. The
    // content view is noted before a popover can borrow it.
    panel->close();
    auto content = panel->contentView();
    for (bool modal : {true, false}) {
        popover->show(modal, {}, window->contentView(), RectEdge::maxY);
        EXPECT_EQ(shownPopover() != nullptr, GetParam().inPopover);
        EXPECT_EQ(panel->isVisible(), !GetParam().inPopover);
        EXPECT_EQ(panel->contentView() == content, !GetParam().inPopover) << "borrowed only for a popover";
        // Who receives the font change depends on the modal flag alone, not on whether a popover
        // or the panel window is shown.
        if (modal) {
            EXPECT_EQ(vx_delegate(*manager), popover);
        } else {
            EXPECT_EQ(manager->target(), popover);
        }
        popover->close();
    }
}

// The cases 25.9 and 26.0 lie on either side of the switch: from major version 26 on, the panel
// window is used.
INSTANTIATE_TEST_SUITE_P(Versions, FontPanelBySystemVersion,
                         testing::Values(VersionCase{"macOS_15_7", {15, 7, 0}, true},
                                         VersionCase{"macOS_25_9", {25, 9, 0}, true},
                                         VersionCase{"macOS_26_0", {26, 0, 0}, false},
                                         VersionCase{"macOS_27_1", {27, 1, 0}, false}),
                         testkit::NamedBy<&VersionCase::label>());

TEST_F(FontPanelPopover, APictureOfThePanelInThePopover) {
    popover->setSelectedFont(std::make_shared<Font>("Menlo-Regular", 12));
    popover->show(false, {}, window->contentView(), RectEdge::maxY);
    auto shown = shownPopover();
    ASSERT_TRUE(shown);
    auto picture = testkit::writeSnapshot(*shown->popoverWindow(), "font-panel-popover");
    ASSERT_TRUE(picture);
    auto png = testkit::readSnapshot("font-panel-popover");
    ASSERT_TRUE(png);
    // Menlo, the third family, is marked in the selection colour.
    const double scale = double(png->pixelsHigh()) / shown->popoverWindow()->frame().height();
    // The point lies 26 + 40 + 10 = 76 points down: past two rows of 20 and halfway into the
    // third. At a scale of 2 that is pixel (200, 152).
    const auto marked = png->colorAt(int(100 * scale), int((26 + 2 * 20 + 10) * scale));
    EXPECT_GT(marked.blue, 150);
    EXPECT_LT(marked.red, 120);
}

// Each death test runs in a fresh process, whose font manager has made no
// panel yet.
TEST(FontPanelPopoverDeathTest, ASystemWithoutAFontPanelStopsTheProgram) {
    // EXPECT_DEATH matches this as a regular expression against the error output, so it must
    // follow the wording the program prints when it stops.
    const char* message = "NSFontManager.shared.fontPanel returned nil although the create flag was set to true.";
    const std::function<void(VXFontPanelPopover&, const ViewPtr&)> uses[] = {
        [](VXFontPanelPopover&, const ViewPtr&) { VXFontPanelPopover::sharedFontPanel(); },
        [](VXFontPanelPopover& popover, const ViewPtr&) { popover.accessoryView(); },
        [](VXFontPanelPopover& popover, const ViewPtr&) { popover.setAccessoryView(nullptr); },
        [](VXFontPanelPopover& popover, const ViewPtr& view) { popover.show({}, view, RectEdge::maxY); },
    };
    for (const auto& use : uses) {
        // The manager is switched inside the death statement, so the change stays in the child
        // process and the parent's manager is untouched.
        EXPECT_DEATH(
            {
                FontManager::shared()->setFontPanelCanBeMade(false);
                auto popover = create<VXFontPanelPopover>();
                use(*popover, std::make_shared<View>(Rect{0, 0, 10, 10}));
            },
            message);
    }
}

}  // namespace
