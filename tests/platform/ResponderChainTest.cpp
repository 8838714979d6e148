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

    EXPECT_EQ(window->sendEvent(*Event::scrollWheelEvent({20, 20}, 0, 2.5)), inner);
    EXPECT_EQ(controller->amounts, std::vector<double>{2.5});
    EXPECT_EQ(controller->nextResponder(), window) << "the controller passes on to what holds its view";
}

TEST_F(ScrollWheel, AControllerFollowsItsViewWhenTheViewMovesIntoAnotherView) {
    auto controller = std::make_shared<WheelCatcher>();
    auto view = std::make_shared<View>(Rect{0, 0, 50, 50});
    controller->setView(view);
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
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
    LayoutConstraint::activateConstraints({stack->widthAnchor().constraintEqualToConstant(248)});
    EXPECT_EQ(stack->fittingSize(), (Size{248, 30}));
}

TEST(SystemImages, StandardNamedImagesAreDrawnByTheSystemAndUnknownNamesGiveNothing) {
    auto status = Image::named(Image::standardStatusNone);
    ASSERT_TRUE(status);
    EXPECT_EQ(Image::named(Image::standardStatusNone), status);
    auto share = Image::named(Image::standardShareTemplate);
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isTemplate());
    EXPECT_EQ(Image::named("NoSuchStandardImage"), nullptr);
}
