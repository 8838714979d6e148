/*
 * Exercises the overlay that shows an alert or a view controller's view inside another view
 * instead of in a window of its own. Presenting adds an overlay as the last subview of the covered
 * view, with a dimming view, a centred frame and the content nested inside it, and marks the
 * covered view as having an alert attached. A button click or an explicit dismissal removes the
 * overlay and clears that mark. The tests follow this cycle through layout, events, focus,
 * appearance and ownership, and most of them share one window with a recording view that fills it.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/AlertViewModalExtensions.h>
#include <OrvexSDKKit/controls/VXAlertDimmingViewBigSur.h>
#include <OrvexSDKKit/controls/VXAlertWrapperView.h>
#include <OrvexSDKKit/controls/VXViewModalView.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using namespace platform;

namespace {

// One layout row. The frame takes the larger of content and minimum in each direction, is cut to
// the overlay less 20 on every side but not below 0, and is then centred.
struct CentringCase {
    std::string label;
    Size overlay;
    Size content;
    Size minimum;
    Rect expected;
};

void PrintTo(const CentringCase& c, std::ostream* os) { *os << c.label; }

// ApplicationTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class VXViewModalCentring : public testkit::ApplicationTest, public testing::WithParamInterface<CentringCase> {};

}  // namespace

TEST_P(VXViewModalCentring, PlacesTheFrameInsideTheMarginsAndRoundsHalvesAway) {
    const auto& row = GetParam();
    auto covered = std::make_shared<View>(Rect{{0, 0}, row.overlay});
    auto controller = std::make_shared<ViewController>();
    controller->setView(std::make_shared<View>(Rect{{0, 0}, row.content}));
    ASSERT_TRUE(vx_presentViewModal(controller, covered, row.minimum));
    auto overlay = std::dynamic_pointer_cast<VXViewModalView>(covered->subviews().back());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->contentWrapperView()->frame(), row.expected);
    // The presented view fills the frame, so its own origin is zero while its size matches.
    EXPECT_EQ(controller->view()->frame(), (Rect{{0, 0}, row.expected.size}));
    // The same after the covered view is resized and back.
    covered->setFrameSize({row.overlay.width + 100, row.overlay.height + 100});
    // The way back must not keep anything from the larger layout: in a 400 wide overlay the
    // content of 420 can take 360, and at 300 it has to return to 260.
    covered->setFrameSize(row.overlay);
    EXPECT_EQ(overlay->contentWrapperView()->frame(), row.expected);
    vx_dismissViewModal(controller);
}

// Worked through for the odd case: 301 less 260 leaves 41, half of that is 20.5, and the frame
// starts at 21. With 39 wide there is no room between the margins, so the width is 0 and the frame
// starts at 19.5 rounded to 20.
INSTANTIATE_TEST_SUITE_P(
    Extents, VXViewModalCentring,
    testing::Values(CentringCase{"wide content cut to the room", {300, 200}, {420, 150}, {}, {20, 25, 260, 150}},
                    CentringCase{"odd remainder rounds away from zero", {301, 200}, {260, 150}, {}, {21, 25, 260, 150}},
                    CentringCase{"odd remainder both ways", {301, 201}, {100, 100}, {}, {101, 51, 100, 100}},
                    CentringCase{
                        "minimum wins over the content", {1000, 800}, {300, 200}, {500, 400}, {250, 200, 500, 400}},
                    CentringCase{"minimum cut to the room", {300, 200}, {10, 10}, {500, 400}, {20, 20, 260, 160}},
                    CentringCase{"under 40 wide", {39, 200}, {100, 100}, {}, {20, 50, 0, 100}},
                    CentringCase{"under 40 both ways", {30, 25}, {100, 100}, {}, {15, 13, 0, 0}},
                    CentringCase{"exactly 40", {40, 40}, {100, 100}, {}, {20, 20, 0, 0}}),
    testkit::NamedBy<&CentringCase::label>());

namespace {

// Stands in for the covered content. Every handler raises the same counter and passes nothing on,
// so one number tells whether any mouse event got through to it.
struct ClickRecorder : View {
    using View::View;
    int presses = 0;
    void mouseDown(const Event&) override { ++presses; }
    void rightMouseDown(const Event&) override { ++presses; }
    void otherMouseDown(const Event&) override { ++presses; }
    void mouseMoved(const Event&) override { ++presses; }
    void mouseEntered(const Event&) override { ++presses; }
    void mouseExited(const Event&) override { ++presses; }
};

// Each test gets a new window and a new covered view, because both are members initialised with
// the fixture.
class VXViewModal : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->contentView()->addSubview(covered);
        window->makeKeyAndOrderFront();
    }
    // The window leaves the screen before the base fixture tears down its own state.
    void TearDown() override {
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    // An empty list is allowed and adds no button here.
    AlertPtr alertWith(std::initializer_list<const char*> titles) {
        auto alert = std::make_shared<Alert>();
        alert->setMessageText("Reconnect?");
        for (auto title : titles) alert->addButtonWithTitle(title);
        return alert;
    }
    // Looks at the last subview, which is the topmost one, so with stacked alerts this yields the
    // newest overlay. The result is null when there are no subviews or the last one is not an
    // alert overlay.
    std::shared_ptr<VXViewModalAlertView> overlayOf(const View& view) {
        return view.subviews().empty() ? nullptr
                                       : std::dynamic_pointer_cast<VXViewModalAlertView>(view.subviews().back());
    }
    WindowPtr window = create<Window>(Rect{0, 0, 800, 600});
    std::shared_ptr<ClickRecorder> covered = std::make_shared<ClickRecorder>(Rect{0, 0, 800, 600});
};

}  // namespace

TEST_F(VXViewModal, AnAlertOverAViewBuildsTheTreeAndAnswersWithTheButtonsCode) {
    auto alert = alertWith({"Reconnect", "Cancel"});
    std::vector<ModalResponse> answers;
    EXPECT_FALSE(vx_isAlertAttached(*covered)) << "never set";
    // The handler holds a reference to the local vector, so the alert has to be answered before
    // the test returns.
    vx_beginSheetModal(alert, covered, [&](ModalResponse code) { answers.push_back(code); });
    EXPECT_TRUE(vx_isAlertAttached(*covered));
    auto overlay = overlayOf(*covered);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->alert(), alert);
    EXPECT_EQ(overlay->frame(), covered->bounds());
    EXPECT_EQ(overlay->autoresizingMask(), 63u);
    auto dimming = overlay->dimmingView();
    EXPECT_EQ(dimming->superview(), overlay);
    EXPECT_EQ(dimming->frame(), overlay->bounds());
    EXPECT_EQ(dimming->autoresizingMask(), 63u);
    EXPECT_EQ(dimming->blendingMode(), VisualEffectView::BlendingMode::behindWindow);
    EXPECT_EQ(static_cast<std::int64_t>(dimming->material()), 30);
    // From here up the chain reads content, frame, dimming view, overlay, covered view.
    EXPECT_EQ(overlay->contentWrapperView()->superview(), dimming);
    EXPECT_EQ(overlay->contentView()->superview(), overlay->contentWrapperView());
    EXPECT_EQ(overlay->contentView()->autoresizingMask(), View::widthSizable | View::heightSizable);
    EXPECT_EQ(overlay->minimumContentSize(), (Size{0, 0}));
    EXPECT_EQ(alert->window()->contentView(), nullptr) << "the content moved out of the alert's window";
    // The buttons' own action is replaced, since the click has to dismiss the overlay and not end
    // a modal session of the alert's window.
    for (const auto& button : alert->buttons()) EXPECT_EQ(button->action(), vx_dismissAlertWithClickedButtonAction);

    alert->buttons()[1]->performClick();
    // Comparing the whole vector also proves that the handler ran exactly once.
    EXPECT_EQ(answers, std::vector<ModalResponse>{ModalResponse::alertSecondButton});
    EXPECT_FALSE(vx_isAlertAttached(*covered));
    EXPECT_TRUE(covered->subviews().empty());
}

TEST_F(VXViewModal, TheOverlaySwallowsMouseEventsAndTakesTheFirstClick) {
    auto click = [&](Event::Type type) {
        window->sendEvent(*Event::mouseEvent(type, {5, 5}, 0, 0, window->windowNumber(), 1, 1, 1));
    };
    // A control click: it shows that the event really reaches the covered view, so that an
    // unchanged counter later means something.
    click(Event::Type::leftMouseDown);
    EXPECT_EQ(covered->presses, 1) << "without the overlay the view hears the click";
    vx_beginSheetModal(alertWith({"OK"}), covered, nullptr);
    for (auto type : {Event::Type::leftMouseDown, Event::Type::rightMouseDown, Event::Type::otherMouseDown,
                      Event::Type::mouseMoved}) {
        click(type);
    }
    auto dimming = overlayOf(*covered)->dimmingView();
    // Entering and leaving are handed to the dimming view directly, while the other events go
    // through the window's dispatch.
    dimming->mouseEntered(*Event::mouseEvent(Event::Type::mouseEntered, 0));
    dimming->mouseExited(*Event::mouseEvent(Event::Type::mouseExited, 0));
    EXPECT_EQ(covered->presses, 1);
    // The click that brings an inactive window forward counts for the overlay as well, yet the
    // dimming view never takes the keyboard focus.
    EXPECT_TRUE(dimming->acceptsFirstMouse(nullptr));
    EXPECT_FALSE(dimming->acceptsFirstResponder());
    EXPECT_FALSE(window->makeFirstResponder(dimming));
}

TEST_F(VXViewModal, TheFrameIsARoundedBorderedShadowedLayerThatFollowsTheAppearance) {
    // Has to come before the presentation, because the dimming view picks up its appearance when
    // it is created.
    window->setAppearance(Appearance::named(Appearance::darkAqua));
    vx_beginSheetModal(alertWith({"OK"}), covered, nullptr);
    auto wrapper = overlayOf(*covered)->contentWrapperView();
    auto layer = wrapper->layer();
    ASSERT_TRUE(wrapper->wantsLayer());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->cornerRadius(), 7);
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_TRUE(layer->borderColor()->isEqual(*Color::separator()));
    EXPECT_EQ(layer->shadowOffset(), (Size{0, -7}));
    EXPECT_TRUE(layer->shadowColor()->isEqual(*Color::black()));
    EXPECT_DOUBLE_EQ(layer->shadowOpacity(), 0.3);
    EXPECT_EQ(layer->shadowRadius(), 15);
    // The background colour differs by appearance, so both variants are resolved up front for
    // comparison with the fixed colour in the layer.
    auto dark = Color::windowBackground()->resolved(*Appearance::named(Appearance::darkAqua));
    auto light = Color::windowBackground()->resolved(*Appearance::named(Appearance::aqua));
    EXPECT_TRUE(layer->backgroundColor()->isEqual(*dark));
    window->displayIntoBitmap();
    // The dimming view took the covered view's appearance when it was made;
    // a new one there reaches the frame at the next display.
    overlayOf(*covered)->dimmingView()->setAppearance(Appearance::named(Appearance::aqua));
    window->displayIntoBitmap();
    EXPECT_TRUE(layer->backgroundColor()->isEqual(*light));
}

TEST_F(VXViewModal, EscapeBeepsAndLeavesTheOverlay) {
    vx_beginSheetModal(alertWith({}), covered, nullptr);
    auto overlay = overlayOf(*covered);
    ASSERT_TRUE(overlay);
    // The counter belongs to the shared application and may already be above zero, so only the
    // difference is checked.
    const auto before = Application::shared()->beepCount();
    // Sends the cancel action to whatever holds the focus, as the Escape key would.
    window->firstResponder()->cancelOperation(nullptr);
    EXPECT_EQ(Application::shared()->beepCount(), before + 1);
    // The very same overlay must still be there, not a rebuilt one.
    EXPECT_EQ(overlayOf(*covered), overlay);
    EXPECT_TRUE(vx_isAlertAttached(*covered));
}

TEST_F(VXViewModal, AnInitialFirstResponderThatIsNoButtonHasTheFocusAndAHiddenOverlayTakesNone) {
    auto alert = alertWith({"OK"});
    auto field = std::make_shared<View>(Rect{0, 0, 100, 20});
    struct Focusable : View {
        using View::View;
        // Makes the view eligible for the focus; the window turns down a view that refuses first
        // responder.
        bool acceptsFirstResponder() const override { return true; }
    };
    auto focusable = std::make_shared<Focusable>(Rect{0, 0, 100, 20});
    alert->setAccessoryView(focusable);
    // The alert's window names the view, but the focus has to end up in the window that holds the
    // covered view.
    alert->window()->setInitialFirstResponder(focusable);
    vx_beginSheetModal(alert, covered, nullptr);
    EXPECT_EQ(window->firstResponder(), focusable);

    // Clears the focus, which makes the window its own first responder. The last check relies on
    // this starting point.
    window->makeFirstResponder(nullptr);
    auto hidden = std::make_shared<View>(Rect{0, 0, 100, 100});
    hidden->setHidden(true);
    window->contentView()->addSubview(hidden);
    vx_beginSheetModal(alertWith({"OK"}), hidden, nullptr);
    EXPECT_EQ(window->firstResponder(), window);
}

TEST_F(VXViewModal, StackedOverlaysEachGoAndTheFlagFollowsTheLastDismissal) {
    auto lower = alertWith({"OK"});
    auto upper = alertWith({"OK"});
    vx_beginSheetModal(lower, covered, nullptr);
    vx_beginSheetModal(upper, covered, nullptr);
    ASSERT_EQ(covered->subviews().size(), 2u);
    // The handler is null here, and the click still has to dismiss the overlay.
    upper->buttons()[0]->performClick();
    EXPECT_FALSE(vx_isAlertAttached(*covered)) << "cleared although the lower overlay remains";
    EXPECT_EQ(covered->subviews().size(), 1u);
    EXPECT_EQ(overlayOf(*covered)->alert(), lower);
    std::weak_ptr<Alert> weakLower = lower;
    lower->buttons()[0]->performClick();
    // Drops the test's own reference, so anything that still keeps the alert alive would be a
    // leftover of the presentation.
    lower.reset();
    EXPECT_TRUE(weakLower.expired()) << "no cycle outlives the dismissal";
    // A covered view that goes away takes its overlay and alert along.
    auto gone = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto left = alertWith({"OK"});
    std::weak_ptr<Alert> weakLeft = left;
    vx_beginSheetModal(left, gone, nullptr);
    left.reset();
    EXPECT_FALSE(weakLeft.expired()) << "the overlay holds its alert while shown";
    // This view was never added to a window, so the test holds its last reference and the reset
    // destroys it.
    gone.reset();
    EXPECT_TRUE(weakLeft.expired());
}

TEST_F(VXViewModal, AViewControllerIsPresentedOnceAndNotOverACoveredView) {
    auto controller = std::make_shared<ViewController>();
    controller->setView(std::make_shared<View>(Rect{0, 0, 300, 200}));
    auto focus = window->firstResponder();
    EXPECT_TRUE(vx_presentViewModal(controller, covered, {500, 400}));
    EXPECT_TRUE(vx_isAlertAttached(*covered));
    EXPECT_EQ(window->firstResponder(), focus) << "the focus stays";
    auto overlay = std::dynamic_pointer_cast<VXViewModalView>(covered->subviews().back());
    // The minimum of 500 by 400 beats the view's 300 by 200, and centring in 800 by 600 leaves 150
    // and 100 on the sides.
    EXPECT_EQ(overlay->contentWrapperView()->frame(), (Rect{150, 100, 500, 400}));
    // The size before presentation is kept, although the frame has stretched the view.
    EXPECT_EQ(overlay->preferredContentSize(), (Size{300, 200}));
    // Refused because this controller is already on show; the next attempt is refused because the
    // view is already covered, even for a controller that is free.
    EXPECT_FALSE(vx_presentViewModal(controller, covered, {}));
    auto other = std::make_shared<ViewController>();
    other->setView(std::make_shared<View>(Rect{0, 0, 10, 10}));
    EXPECT_FALSE(vx_presentViewModal(other, covered, {}));
    EXPECT_EQ(covered->subviews().size(), 1u);
    vx_dismissViewModal(other);  // has none: nothing happens
    EXPECT_TRUE(vx_isAlertAttached(*covered));
    vx_dismissViewModal(controller);
    EXPECT_FALSE(vx_isAlertAttached(*covered));
    EXPECT_TRUE(covered->subviews().empty());
    // Dismissal leaves the controller reusable, so presenting it again succeeds.
    EXPECT_TRUE(vx_presentViewModal(controller, covered, {}));
    vx_dismissViewModal(controller);
}

TEST(VXViewModalDeathTest, AnAlertWindowWithoutContentStopsTheProgram) {
    // The statement runs in a child process, so the abort does not end the test run. The second
    // argument is a pattern matched against what the child writes to standard error.
    EXPECT_DEATH(
        {
            auto alert = std::make_shared<Alert>();
            alert->window()->setContentView(nullptr);
            vx_beginSheetModal(alert, std::make_shared<View>(Rect{0, 0, 100, 100}), nullptr);
        },
        "Failed to get contentView of NSAlert");
}
