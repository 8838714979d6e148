/*
 * Covers view controllers, popovers, stack views and animation groups. A controller gets its view
 * lazily from a builder registered under its name, or is handed one, and then hears from its
 * window as that view comes and goes. A popover shows a controller's view in a window of its own
 * beside an anchor, and its behavior decides which events close it. The stack view tests check
 * frames by arithmetic, and the animation test runs the main loop for set times to see when
 * completion is reported.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/application/AnimationContext.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>

using namespace platform;

namespace {

// Records what the model tells it.
struct RecordingController : ViewController {
    using ViewController::ViewController;
    // Names are added in the order the calls arrive, so comparing the whole list checks order and
    // repetition together.
    std::vector<std::string> calls;
    void viewDidLoad() override { calls.push_back("didLoad"); }
    void viewWillAppear() override { calls.push_back("willAppear"); }
    void viewDidAppear() override { calls.push_back("didAppear"); }
    void viewWillDisappear() override { calls.push_back("willDisappear"); }
    void viewDidDisappear() override { calls.push_back("didDisappear"); }
};

// Keeps a builder registered for as long as the object lives. Builders are looked up by name in a
// shared registry, so one left behind would stay visible to later tests and keep references to
// locals that are gone.
struct BuilderRegistration {
    std::string name;
    BuilderRegistration(std::string name, InterfaceBuilders::Builder builder) : name(std::move(name)) {
        // The parameter hides the member of the same name and has already been moved from, so the
        // member has to be named through this.
        InterfaceBuilders::add(this->name, std::move(builder));
    }
    ~BuilderRegistration() { InterfaceBuilders::remove(name); }
};

}  // namespace

TEST(ViewControllers, LoadTheirViewFromTheBuilderOfTheirName) {
    // Declared before the registration because the builder captures it by reference: locals are
    // destroyed in reverse order, so the builder is removed first.
    std::shared_ptr<TextField> outlet;
    BuilderRegistration registration("TestSearchItemView", [&](ViewController&) {
        auto view = std::make_shared<View>(Rect{0, 0, 200, 30});
        outlet = std::make_shared<TextField>(Rect{5, 5, 190, 20});
        view->addSubview(outlet);
        return view;
    });
    auto controller = std::make_shared<RecordingController>("TestSearchItemView");
    EXPECT_FALSE(controller->isViewLoaded());
    // The first request runs the builder and then viewDidLoad. Later requests return the same view
    // without either.
    auto view = controller->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(controller->view(), view) << "loaded once";
    EXPECT_EQ(controller->calls, std::vector<std::string>{"didLoad"});
    EXPECT_EQ(outlet->superview(), view);
    // Until a size is set explicitly, the loaded view's own size is used.
    EXPECT_EQ(controller->preferredContentSize(), (Size{200, 30}));
    controller->setPreferredContentSize({300, 40});
    EXPECT_EQ(controller->preferredContentSize(), (Size{300, 40}));
}

TEST(ViewControllers, AMissingInterfaceDefinitionRaises) {
    auto controller = std::make_shared<ViewController>("NoSuchView");
    try {
        controller->view();
        FAIL() << "no builder of that name";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.name(), "NSInternalInconsistencyException");
        EXPECT_NE(exception.reason().find("NoSuchView"), std::string::npos);
    }
    // The failed load leaves the controller unloaded, not half set up.
    EXPECT_FALSE(controller->isViewLoaded());
}

TEST(ViewControllers, ChildrenHaveOneParent) {
    auto parent = std::make_shared<ViewController>();
    auto other = std::make_shared<ViewController>();
    auto child = std::make_shared<ViewController>();
    parent->addChildViewController(child);
    // Adding a child to a second parent takes it from the first, so it is never listed under both.
    other->addChildViewController(child);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(child->parentViewController(), other);
    child->removeFromParentViewController();
    EXPECT_TRUE(other->children().empty());
}

class WindowControllers : public testkit::ApplicationTest {};

TEST_F(WindowControllers, HearWhenTheWindowShowsAndHidesTheirView) {
    auto controller = std::make_shared<RecordingController>();
    // Handing over a ready view skips loading, which is why didLoad is missing from the expected
    // calls.
    controller->setView(std::make_shared<View>(Rect{0, 0, 100, 100}));
    auto window = create<Window>(Rect{0, 0, 100, 100});
    window->setContentViewController(controller);
    EXPECT_EQ(window->contentView(), controller->view());
    window->makeKeyAndOrderFront();
    // The window is already visible, so ordering it front again must not report a second
    // appearance.
    window->orderFront();
    window->orderOut();
    EXPECT_EQ(controller->calls,
              (std::vector<std::string>{"willAppear", "didAppear", "willDisappear", "didDisappear"}));
}

class Popovers : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        // A shown popover keeps itself alive and would outlast a test that failed before closing
        // it, so any left over are closed before the base class tears down.
        for (const auto& popover : Popover::shownPopovers()) popover->close();
        testkit::ApplicationTest::TearDown();
    }
    std::shared_ptr<Window> window = create<Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<View> anchor = std::make_shared<View>(Rect{50, 50, 20, 20});
    std::shared_ptr<RecordingController> content = std::make_shared<RecordingController>();

    // Puts the anchor into the window first, because a popover is placed by where its anchor lies
    // on the screen. The content view's 120 by 80 becomes the popover's size.
    std::shared_ptr<Popover> popover(Popover::Behavior behavior) {
        window->contentView()->addSubview(anchor);
        content->setView(std::make_shared<View>(Rect{0, 0, 120, 80}));
        auto made = std::make_shared<Popover>();
        made->setBehavior(behavior);
        made->setContentViewController(content);
        return made;
    }
};

namespace {

// Refuses to close until told otherwise, so one popover can be tested in both states. Refusals are
// not recorded; the list holds only completed showings and closings.
struct RefusingDelegate : PopoverDelegate {
    bool refuse = true;
    std::vector<std::string> calls;
    bool popoverShouldClose(Popover&) override { return !refuse; }
    void popoverDidShow(Popover&) override { calls.push_back("didShow"); }
    void popoverDidClose(Popover&) override { calls.push_back("didClose"); }
};

}  // namespace

TEST_F(Popovers, ShowBesideTheViewAndCloseWithTheirNotifications) {
    std::vector<std::string> posted;
    auto& center = NotificationCenter::defaultCenter();
    auto shown = center.addObserver(Popover::didShowNotification, nullptr,
                                    [&](const Notification&) { posted.push_back("shown"); });
    auto closed = center.addObserver(Popover::didCloseNotification, nullptr,
                                     [&](const Notification&) { posted.push_back("closed"); });
    // Watches the popover without owning it. The inner block drops the test's only strong pointer,
    // so whatever keeps it alive afterwards is the popover being shown.
    std::weak_ptr<Popover> weak;
    {
        auto made = popover(Popover::Behavior::applicationDefined);
        weak = made;
        // The anchor's middle is at x 100 + 50 + 10 = 160, so a 120-wide popover starts at 100.
        // Its top edge is at 100 + 50 + 20 = 170, and a gap of 13 puts the popover at y 183.
        made->show({}, anchor, RectEdge::maxY);
        EXPECT_TRUE(made->isShown());
        EXPECT_EQ(made->contentSize(), (Size{120, 80}));
        // Above the anchor (its top at y 170 of the screen), centred on it.
        EXPECT_EQ(made->popoverWindow()->frame(), (Rect{100 + 60 - 60, 100 + 70 + 13, 120, 80}));
        EXPECT_EQ(made->popoverWindow()->contentView(), content->view());
    }
    ASSERT_TRUE(weak.lock()) << "a shown popover is kept alive";
    Popover::userClicksOutside();
    EXPECT_TRUE(weak.lock()->isShown()) << "an application-defined popover stays";
    // The temporary strong pointer keeps the popover alive through its own closing and is gone at
    // the end of the statement, so the next check can find it released.
    weak.lock()->close();
    EXPECT_FALSE(weak.lock()) << "released once closed";
    EXPECT_EQ(posted, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(content->calls, (std::vector<std::string>{"willAppear", "didAppear", "willDisappear", "didDisappear"}));
}

TEST_F(Popovers, TransientOnesCloseOnAClickOutsideUnlessTheDelegateRefuses) {
    auto made = popover(Popover::Behavior::transient);
    auto delegate = std::make_shared<RefusingDelegate>();
    made->setDelegate(delegate);
    made->show({}, anchor, RectEdge::minY);
    Popover::userClicksOutside();
    EXPECT_TRUE(made->isShown()) << "the delegate refused";
    delegate->refuse = false;
    // The delegate is asked again on each click; the earlier refusal is not remembered.
    Popover::userClicksOutside();
    EXPECT_FALSE(made->isShown());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"didShow", "didClose"}));

    // A closed popover can be shown again. This time no click is sent, so the application's
    // deactivation alone has to close it.
    made->show({}, anchor, RectEdge::minY);
    Application::shared()->deactivate();
    EXPECT_FALSE(made->isShown()) << "a transient popover closes as the application resigns";
}

TEST_F(Popovers, SemitransientOnesStayWhenTheApplicationResigns) {
    auto made = popover(Popover::Behavior::semitransient);
    made->show({}, anchor, RectEdge::maxX);
    Application::shared()->deactivate();
    EXPECT_TRUE(made->isShown());
    // A click outside does close it, which sets it apart from both neighbours: a transient one
    // also closes on deactivation, an application-defined one on neither.
    Popover::userClicksOutside();
    EXPECT_FALSE(made->isShown());
}

TEST(StackViews, PlaceTheirViewsWithSpacingInsetsAndAlignment) {
    auto a = std::make_shared<View>(Rect{0, 0, 50, 20});
    auto b = std::make_shared<View>(Rect{0, 0, 80, 30});
    auto c = std::make_shared<View>(Rect{0, 0, 60, 10});
    auto stack = StackView::stackViewWithViews({a, b, c});
    stack->setOrientation(StackView::Orientation::vertical);
    stack->setAlignment(StackView::Alignment::leading);
    stack->setEdgeInsets({5, 10, 5, 10});
    // Replaces the default spacing of 8 after this one view only; the gap after the next view
    // keeps the default.
    stack->setCustomSpacing(2, a);
    // The width is the widest view plus the side insets, 80 + 10 + 10. The height adds the views,
    // the gaps of 2 and 8, and insets of 5 at each end.
    EXPECT_EQ(stack->fittingSize(), (Size{100, 20 + 2 + 30 + 8 + 10 + 10}));
    stack->setFrameSize(stack->fittingSize());
    EXPECT_EQ(a->frame(), (Rect{10, 5, 50, 20}));
    EXPECT_EQ(b->frame(), (Rect{10, 27, 80, 30}));
    EXPECT_EQ(c->frame(), (Rect{10, 65, 60, 10}));

    b->setHidden(true);
    stack->layout();
    EXPECT_EQ(stack->fittingSize(), (Size{80, 20 + 2 + 10 + 10})) << "a hidden view takes no room";
    // The first view's custom gap still applies with its neighbour hidden, so the third view moves
    // up to 5 + 20 + 2 = 27.
    EXPECT_EQ(c->frame().origin, (Point{10, 27}));
    stack->setDetachesHiddenViews(false);
    // With detaching off, a hidden view counts as arranged again.
    EXPECT_EQ(stack->visibleArrangedSubviews().size(), 3u);
}

TEST(StackViews, FillGivesTheRoomLeftToTheViewThatHugsLeast) {
    auto label = std::make_shared<View>(Rect{0, 0, 50, 20});
    auto field = std::make_shared<View>(Rect{0, 0, 50, 20});
    // Lowers the priority on the horizontal axis only, so this view is the one to stretch while
    // the label keeps its width of 50.
    field->setContentHuggingPriority(200, 0);
    auto stack = StackView::stackViewWithViews({label, field});
    stack->setDistribution(StackView::Distribution::fill);
    stack->setAlignment(StackView::Alignment::fill);
    stack->setFrameSize({200, 30});
    EXPECT_EQ(label->frame(), (Rect{0, 0, 50, 30}));
    // The field gets what is left, 200 - 50 - 8 = 142, starting behind the label and the gap. Both
    // heights grow from 20 to 30 through the fill alignment.
    EXPECT_EQ(field->frame(), (Rect{58, 0, 142, 30}));
    stack->setDistribution(StackView::Distribution::fillEqually);
    // Equal filling ignores the hugging priorities and splits the room without the gap: (200 - 8)
    // / 2 = 96.
    EXPECT_EQ(label->frame().width(), 96);
    EXPECT_EQ(field->frame().width(), 96);
}

class Animations : public testkit::ApplicationTest {};

TEST_F(Animations, ApplyChangesAtOnceAndCompleteAfterTheDuration) {
    testkit::MainLoopVirtualClock clock;
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    bool completed = false;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.4);
            // A nested group has a context of its own. Its duration of 5 must neither leak into
            // the outer group nor delay the outer completion.
            AnimationContext::runAnimationGroup([&](AnimationContext& inner) { inner.setDuration(5); });
            EXPECT_EQ(AnimationContext::current().duration(), 0.4) << "the outer group again";
            view->setHidden(true);
        },
        [&] { completed = true; });
    EXPECT_TRUE(view->isHidden());
    // The two runs add up to the group's 0.4 seconds, so completion has to fall in the second one.
    RunLoop::main().runFor(0.3);
    EXPECT_FALSE(completed);
    RunLoop::main().runFor(0.1);
    EXPECT_TRUE(completed);
}
