/*
 * Checks how events and the keyboard focus move between views, view controllers and windows. A
 * scroll event starts at the view under the pointer and climbs through nextResponder, where a
 * controller sits between its view and whatever holds that view. The focus tests use a view that
 * can refuse to let go, to tell a request from another responder apart from removal from the
 * window. Two further tests cover the fitting size of a stack view and the lookup of named system
 * images.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

// Takes scroll events and remembers the last amount.
struct WheelCatcher : ViewController {
    // Keeps each amount in order of arrival, so comparing the whole list also shows that an event
    // was delivered exactly once.
    std::vector<double> amounts;
    void scrollWheel(const Event& event) override { amounts.push_back(event.deltaY()); }
};

class ScrollWheel : public testkit::ApplicationTest {};

}  // namespace

TEST_F(ScrollWheel, EventsClimbFromTheViewUnderThePointerToTheControllerOfAnEnclosingView) {
    auto window = create<Window>(Rect{0, 0, 300, 200}, Window::titled);
    auto controller = std::make_shared<WheelCatcher>();
    auto controllerView = std::make_shared<View>(Rect{0, 0, 300, 200});
    auto inner = std::make_shared<View>(Rect{10, 10, 100, 50});
    controllerView->addSubview(inner);
    controller->setView(controllerView);
    window->setContentView(controllerView);

    // The result is the view that was hit, not the responder that handled the event: {20, 20} lies
    // inside inner, while the amount ends up in the controller.
    EXPECT_EQ(window->sendEvent(*Event::scrollWheelEvent({20, 20}, 0, 2.5)), inner);
    EXPECT_EQ(controller->amounts, std::vector<double>{2.5});
    EXPECT_EQ(controller->nextResponder(), window) << "the controller passes on to what holds its view";
}

TEST_F(ScrollWheel, AControllerFollowsItsViewWhenTheViewMovesIntoAnotherView) {
    auto controller = std::make_shared<WheelCatcher>();
    auto view = std::make_shared<View>(Rect{0, 0, 50, 50});
    controller->setView(view);
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Adding the view to a container after setView must keep the controller in the chain, giving
    // view, controller, container in that order.
    container->addSubview(view);
    EXPECT_EQ(view->nextResponder(), controller);
    EXPECT_EQ(controller->nextResponder(), container);
    EXPECT_EQ(view->viewController(), controller);

    // A view the controller gives up links to its container directly again.
    controller->setView(std::make_shared<View>());
    EXPECT_EQ(view->nextResponder(), container);
    EXPECT_EQ(view->viewController(), nullptr);
}

TEST(FittingSizes, AConstantWidthOrHeightOfTheViewsOwnWins) {
    auto stack = std::make_shared<StackView>();
    stack->setOrientation(StackView::Orientation::vertical);
    stack->addArrangedSubview(std::make_shared<View>(Rect{0, 0, 80, 30}));
    EXPECT_EQ(stack->fittingSize(), (Size{80, 30}));
    // Replaces only the width: 80 from the arranged subview becomes 248, while the height of 30
    // still comes from the content.
    LayoutConstraint::activateConstraints({stack->widthAnchor().constraintEqualToConstant(248)});
    EXPECT_EQ(stack->fittingSize(), (Size{248, 30}));
}

TEST(SystemImages, StandardNamedImagesAreDrawnByTheSystemAndUnknownNamesGiveNothing) {
    auto status = Image::named(Image::standardStatusNone);
    ASSERT_TRUE(status);
    // Compares pointers, so a second lookup of the same name has to return the same image object.
    EXPECT_EQ(Image::named(Image::standardStatusNone), status);
    auto share = Image::named(Image::standardShareTemplate);
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isTemplate());
    EXPECT_EQ(Image::named("NoSuchStandardImage"), nullptr);
}

namespace {

// Takes the focus and gives it up only when it lets go; counts the asks.
struct Stubborn : View {
    using View::View;
    bool letsGo = false;
    int asked = 0;
    bool acceptsFirstResponder() const override { return true; }
    bool resignFirstResponder() override {
        // Counts before answering, so refused requests are counted as well.
        ++asked;
        return letsGo;
    }
};

class Focus : public testkit::ApplicationTest {
protected:
    // Both views must be in the window before one can take the focus. The tests rely on stubborn
    // holding it at the start, with no ask counted yet.
    void SetUp() override {
        for (const auto& view : {stubborn, other}) window->contentView()->addSubview(view);
        ASSERT_TRUE(window->makeFirstResponder(stubborn));
    }
    WindowPtr window = create<Window>(Rect{0, 0, 200, 100});
    std::shared_ptr<Stubborn> stubborn = std::make_shared<Stubborn>(Rect{0, 0, 50, 20});
    std::shared_ptr<Stubborn> other = std::make_shared<Stubborn>(Rect{60, 0, 50, 20});
};

}  // namespace

// Each of the two refused requests asks stubborn once, which makes asked 2. Only after letsGo is
// set does the same request for other succeed.
TEST_F(Focus, AResponderThatRefusesToGiveUpTheFocusKeepsIt) {
    EXPECT_FALSE(window->makeFirstResponder(other));
    EXPECT_FALSE(window->makeFirstResponder(nullptr)) << "not even to the window";
    EXPECT_EQ(window->firstResponder(), stubborn);
    EXPECT_EQ(stubborn->asked, 2);
    stubborn->letsGo = true;
    EXPECT_TRUE(window->makeFirstResponder(other));
    EXPECT_EQ(window->firstResponder(), other);
}

// letsGo is still false here, so the refusal is heard but has no effect: the focus falls back to
// the window itself, and other can then take it.
TEST_F(Focus, AResponderThatLeavesTheWindowLosesTheFocusWhatEverItAnswers) {
    stubborn->removeFromSuperview();
    EXPECT_EQ(stubborn->asked, 1) << "asked, so that an editor can take its text";
    EXPECT_EQ(window->firstResponder(), window);
    EXPECT_TRUE(window->makeFirstResponder(other));
}
