/*
 * Checks the layout, animation curves, animated values and drawing of declarative views, largely
 * against numbers worked out by hand. One card is laid out by a host and measured through a robot;
 * another is drawn into a window and judged by a few pixels. The animation tests need no view and
 * pass their times in directly, so they never wait. A change to a font, padding or width in either
 * card means working out the expected numbers again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/declarative/Animation.h>
#include <OrvexSDKKit/platform/declarative/Element.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/ViewRobot.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

namespace ui = platform::declarative;

// Fixed metrics in the tests: a character is 0.6 em wide, a line 1.2 em.
struct Card {
    // Each modifier wraps what stands before it, so the order counts. The frame goes round the
    // padding, which leaves a column of 200 - 2 * 24 = 152, and the background comes after the
    // frame, so it covers the full width. The height is left open and follows the content.
    ui::Element body(ui::Scope<ui::NoState>&) const {
        return ui::vstack(
                   ui::HorizontalAlignment::center, 0,
                   {ui::text("Title")
                        .font(ui::TextStyle::title3)
                        .bold()
                        .padding(ui::Edge::bottom, 8)
                        .accessibilityIdentifier("title"),
                    ui::text("").font(ui::TextStyle::caption).lineLimit(2, true).accessibilityIdentifier("blank"),
                    ui::hstack(ui::VerticalAlignment::center, 4,
                               {ui::text("ab").accessibilityIdentifier("left"), ui::spacer(),
                                ui::image("eye").font(10).accessibilityIdentifier("right")})
                        .accessibilityIdentifier("row"),
                    ui::button(ui::text("Go").frame(ui::infinity, ui::HorizontalAlignment::center), [] {})
                        .buttonStyle(ui::ButtonStyle::borderedProminent)
                        .controlSize(ui::ControlSize::large)
                        .accessibilityIdentifier("go")})
            .padding(ui::Edge::horizontal, 24)
            .padding(ui::Edge::vertical, 32)
            .frame(200.0, std::nullopt)
            .background(platform::Color::white())
            .accessibilityIdentifier("card");
    }
};

TEST(DeclarativeLayoutTest, StacksPaddingAndFramesPlaceTheirChildren) {
    testkit::VirtualTime time;
    auto host = ui::ViewHost::create(Card{});
    testkit::ViewRobot robot(host);
    // Font sizes 15, 10 and 13 give lines of 18, 12 and 15.6. The large button adds 14 to its
    // label's line, which makes 29.6.
    const double title = 15 * 1.2, caption = 10 * 1.2, body = 13 * 1.2;
    const double button = body + 14;
    EXPECT_EQ(host->size().width, 200);
    // From top to bottom: 32 + 18 + 8 + 24 + 15.6 + 29.6 + 32 = 159.2. The row counts as one body
    // line.
    EXPECT_DOUBLE_EQ(host->size().height, 32 + title + 8 + 2 * caption + body + button + 32);
    auto titleNode = robot.find("title");
    EXPECT_DOUBLE_EQ(titleNode->frame.minY(), 32);
    // The content frame holds the text alone: five characters of 9 make 45, so it runs from 77.5
    // to 122.5 around the centre.
    EXPECT_DOUBLE_EQ(titleNode->contentFrame.width(), 5 * 15 * 0.6);
    EXPECT_DOUBLE_EQ(titleNode->contentFrame.midX(), 100) << "centred in the column";
    // The text is empty, yet the line limit of 2 with its true flag still takes up 24.
    EXPECT_DOUBLE_EQ(robot.find("blank")->frame.height(), 2 * caption) << "two lines kept free";
    // The spacer pushes the symbol to the far edge of the padded column.
    EXPECT_DOUBLE_EQ(robot.find("left")->frame.minX(), 24);
    // The left padding of 24 plus the column of 152.
    EXPECT_DOUBLE_EQ(robot.find("right")->frame.maxX(), 176);
    EXPECT_DOUBLE_EQ(robot.find("go")->frame.width(), 152) << "a label of unbounded width fills the column";
}

struct CurveCase {
    std::string name;
    ui::Animation animation;
    double elapsed;
    double progress;
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, ProgressFollowsTheCurve) {
    // The tolerance is needed because the eased values in the table are rounded to four places.
    EXPECT_NEAR(GetParam().animation.progress(GetParam().elapsed), GetParam().progress, 1e-3);
}

// Ease-in and ease-out mirror each other, so their middle values 0.3154 and 0.6846 add up to 1.
// Times outside a single run are held at 0 or 1. At 2.25 the repeating run has finished twice and
// is 0.25 into its third; at 1.25 the reversing run is 0.25 into its way back, which gives 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, AnimationCurveTest,
    ::testing::Values(CurveCase{"LinearHalfway", ui::Animation::linear(2), 1, 0.5},
                      CurveCase{"EaseOutIsAheadAtTheMiddle", ui::Animation::easeOut(0.5), 0.25, 0.6846},
                      CurveCase{"EaseInOutIsSymmetric", ui::Animation::easeInOut(1), 0.5, 0.5},
                      CurveCase{"EaseInIsBehindAtTheMiddle", ui::Animation::easeIn(1), 0.5, 0.3154},
                      CurveCase{"OneRunEnds", ui::Animation::easeOut(0.5), 3, 1},
                      CurveCase{"BeforeTheStartNothingMoved", ui::Animation::easeOut(0.5), -1, 0},
                      CurveCase{"ARepeatedRunStartsAgain", ui::Animation::linear(1).repeatForever(false), 2.25, 0.25},
                      CurveCase{"AReversingRunGoesBack", ui::Animation::linear(1).repeatForever(true), 1.25, 0.75}),
    testkit::NamedBy<&CurveCase::name>());

TEST(AnimatedValueTest, AChangeInsideATransactionMovesAlongTheCurveAndEndsAtItsTarget) {
    testkit::VirtualTime time;
    ui::AnimatedValue value(2);
    // The target becomes 3 at once, and only the presentation value travels, from 2 to 3 over half
    // a second.
    ui::withAnimation(ui::Animation::linear(0.5), [&] { value.set(3); });
    EXPECT_EQ(value.target(), 3);
    // Read after the change, which works because virtual time stands still between the two calls;
    // with a real clock the exact comparisons below could fail.
    const double start = time.now();
    EXPECT_DOUBLE_EQ(value.presentation(start), 2);
    EXPECT_DOUBLE_EQ(value.presentation(start + 0.25), 2.5);
    EXPECT_TRUE(value.isAnimating(start + 0.25));
    EXPECT_DOUBLE_EQ(value.presentation(start + 0.5), 3);
    // The end belongs to the finished state: at exactly 0.5 the value has arrived and no longer
    // counts as animating.
    EXPECT_FALSE(value.isAnimating(start + 0.5));
    // The time asked for next lies inside the earlier run, which would have given 2.2 there.
    // Getting 7 shows that the plain change also ended that run.
    value.set(7);
    EXPECT_DOUBLE_EQ(value.presentation(start + 0.1), 7) << "outside a transaction a change is immediate";
    // The animation set by withAnimation must not leak out to later changes.
    EXPECT_FALSE(ui::currentAnimation());
}

// A tinted card with a field and a button, drawn into a window.
struct Sample {
    struct State {
        std::string secret = "1234";
    };
    ui::Element body(ui::Scope<State>& scope) const {
        return ui::vstack(ui::HorizontalAlignment::center, 0,
                          {ui::image("checkmark.circle.fill")
                               .font(36)
                               .tint(platform::Color::systemGreen())
                               .foreground(ui::Foreground::tint())
                               .padding(ui::Edge::bottom, 16),
                           ui::secureField("PIN", scope.binding(&State::secret)).padding(ui::Edge::bottom, 12),
                           ui::button(ui::text("Continue").frame(ui::infinity, ui::HorizontalAlignment::center), [] {})
                               .buttonStyle(ui::ButtonStyle::borderedProminent)
                               .controlSize(ui::ControlSize::large)})
            .padding(24)
            .frame(240.0, std::nullopt)
            .background(platform::Color::white(), ui::Shape::roundedRectangle(14));
    }
};

TEST(DeclarativeDrawingTest, AHostingViewDrawsItsTreeIntoTheWindowsPicture) {
    testkit::VirtualTime time;
    auto host = ui::ViewHost::create(Sample{});
    auto view = std::make_shared<ui::HostingView>(host);
    // The window gets exactly the size the view asks for and has no border, so picture coordinates
    // equal card coordinates. The pixel positions below depend on that.
    const auto size = view->fittingSize();
    auto window = platform::create<platform::Window>(platform::Rect{{0, 0}, size}, platform::Window::borderless);
    // Must differ from the white card, or the corner check could not tell the two apart.
    window->setBackgroundColor(platform::Color::lightGray());
    window->setContentView(view);
    auto picture = testkit::writeSnapshot(*window, "declarative_sample");
    // Stops the test here, because the lines below read through the picture.
    ASSERT_TRUE(picture);
    // The symbol is green at its centre, the button accent-coloured, and the
    // card's corner shows the window behind its rounding.
    const double symbolY = 24 + 18;
    // 120 is half the card's width of 240. The symbol's centre is at 24 + 18 = 42, and six higher,
    // at 36, is still inside the circle.
    const auto green = picture->colorAt(120, static_cast<int>(symbolY - 6));
    // Compares channels instead of an exact colour, so a slightly different shade of green still
    // passes.
    EXPECT_GT(green.green, green.red);
    const auto corner = picture->colorAt(0, 0);
    // White would read close to 255, so a value under 230 means the card did not fill its corner.
    EXPECT_LT(corner.red, 230) << "outside the rounded card";
    // Counted up from the bottom: past the padding of 24 and 8 into the button, near its lower
    // edge and below the label, so the sample hits the fill and not the text.
    const auto button = picture->colorAt(120, static_cast<int>(size.height - 24 - 8));
    EXPECT_GT(button.blue, button.red);
}

}  // namespace
