/*
 * Checks helpers that work on a view and its surroundings: line colours that follow the
 * appearance, the search for the focus, constraints to the superview, lists of subviews and
 * screenshots. The tests build small view trees, call one helper and compare colours, constraints,
 * order or pixels. Line colours and recursive lists ask the view itself through a registered
 * selector, so a view can answer differently. The constraint tests share one comparison routine,
 * which expects the constraints in the order they were added.
 */
#include <OrvexSDKKit/extensions/ViewExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::Appearance;
using platform::LayoutConstraint;
using platform::Rect;
using platform::View;
using platform::Window;
using Attribute = LayoutConstraint::Attribute;

// These tests change the appearance of the shared application, so they run on the application
// fixture and not as plain tests.
class LineColours : public testkit::ApplicationTest {};

TEST_F(LineColours, DarkGreyInDarkAppearancesLighterOtherwise) {
    auto window = platform::create<Window>();
    auto view = std::make_shared<View>();
    window->contentView()->addSubview(view);
    auto white = [](const platform::ColorPtr& color) { return color->whiteComponent(); };
    // The effective appearance comes from the nearest level that sets one: the view, then its
    // window, then the application. The steps below set them from the outside in, and each new
    // setting overrides the one before, giving dark, light and dark again.
    EXPECT_FALSE(vx_hasDarkEffectiveAppearance(*view));
    EXPECT_DOUBLE_EQ(white(vx_activeLineColor(*view)), 0.65);
    platform::Application::shared()->setSystemAppearance(Appearance::named(Appearance::darkAqua));
    EXPECT_TRUE(vx_hasDarkEffectiveAppearance(*view));
    EXPECT_DOUBLE_EQ(white(vx_activeLineColor(*view)), 0.34);
    // Compares pointers: both functions return the same colour object, not merely equal ones.
    EXPECT_EQ(vx_inactiveLineColor(*view), vx_activeLineColor(*view)) << "one shared colour";
    window->setAppearance(Appearance::named(Appearance::vibrantLight));
    EXPECT_FALSE(vx_hasDarkEffectiveAppearance(*view));
    view->setAppearance(Appearance::named(Appearance::vibrantDark));
    EXPECT_TRUE(vx_hasDarkEffectiveAppearance(*view));
    EXPECT_DOUBLE_EQ(vx_activeLineColor(*view)->alphaComponent(), 1.0);
}

TEST_F(LineColours, AViewThatAnswersTheDarkQuestionItselfIsHonoured) {
    auto view = std::make_shared<View>();
    view->registerSelector("vx_hasDarkEffectiveAppearance", [](const platform::Arguments&) { return std::any(true); });
    // Calling the function directly gives its own result and does not ask the view. The colour
    // functions do ask, which is why they pick the dark value 0.34 for a view that is not dark.
    EXPECT_FALSE(vx_hasDarkEffectiveAppearance(*view));
    EXPECT_DOUBLE_EQ(vx_activeLineColor(*view)->whiteComponent(), 0.34);
    EXPECT_DOUBLE_EQ(vx_inactiveLineColor(*view)->whiteComponent(), 0.34);
}

TEST(ViewOrDescendantFirstResponder, TheFocusInsideTheView) {
    auto window = platform::create<Window>(Rect{0, 0, 300, 200});
    auto group = std::make_shared<View>();
    auto field = std::make_shared<platform::TextField>(Rect{0, 0, 100, 22});
    auto sibling = std::make_shared<View>();
    window->contentView()->addSubview(group);
    window->contentView()->addSubview(sibling);
    group->addSubview(field);
    EXPECT_FALSE(vx_isViewOrDescendantFirstResponder(*group)) << "the window itself is first responder";
    // Focusing a text field passes the focus on to its field editor. Comparing the first responder
    // with the field alone would miss it, so the helper has to accept a responder anywhere below
    // the view.
    window->makeFirstResponder(field);
    EXPECT_TRUE(vx_isViewOrDescendantFirstResponder(*group)) << "the field editor lies inside the field";
    EXPECT_TRUE(vx_isViewOrDescendantFirstResponder(*field));
    EXPECT_FALSE(vx_isViewOrDescendantFirstResponder(*sibling));
    EXPECT_FALSE(vx_isViewOrDescendantFirstResponder(View{})) << "no window";
}

// The two ends of one constraint. The first is the superview or the layout guide, and the second
// is the anchored view.
struct Expected {
    std::shared_ptr<platform::Object> first;
    Attribute firstAttribute;
    std::shared_ptr<platform::Object> second;
    Attribute secondAttribute;
};

void expectConstraints(const View& holder, const std::vector<Expected>& expected) {
    const auto& constraints = holder.constraints();
    // Returns from this helper alone on a mismatch, not from the calling test; it keeps the loop
    // from reading past the end.
    ASSERT_EQ(constraints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& c = constraints[i];
        EXPECT_EQ(c->firstObject(), expected[i].first) << i;
        EXPECT_EQ(c->firstAttribute(), expected[i].firstAttribute) << i;
        EXPECT_EQ(c->secondObject(), expected[i].second) << i;
        EXPECT_EQ(c->secondAttribute(), expected[i].secondAttribute) << i;
        EXPECT_EQ(c->relation(), LayoutConstraint::Relation::equal);
        EXPECT_EQ(c->constant(), 0);
        EXPECT_TRUE(c->isActive());
    }
}

TEST(AnchorToSuperview, PinsTheFourEdges) {
    auto superview = std::make_shared<View>(Rect{0, 0, 300, 200});
    auto view = std::make_shared<View>(Rect{10, 10, 20, 20});
    // Constraints from the autoresizing mask would hold the view at its old frame and compete with
    // the new ones.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    superview->addSubview(view);
    vx_anchorToSuperview(*view);
    expectConstraints(*superview, {{superview, Attribute::top, view, Attribute::top},
                                   {superview, Attribute::right, view, Attribute::right},
                                   {superview, Attribute::bottom, view, Attribute::bottom},
                                   {superview, Attribute::left, view, Attribute::left}});
    // The constraints take effect on the frame: the 20 by 20 view now fills its superview.
    EXPECT_EQ(view->frame(), (Rect{0, 0, 300, 200}));
}

TEST(AnchorToSuperview, TheTopCanFollowTheContentLayoutGuide) {
    auto window = platform::create<Window>(Rect{0, 0, 300, 200});
    auto content = window->contentView();
    auto view = std::make_shared<View>();
    content->addSubview(view);
    // This width constraint must be gone after the call, as the list expected below holds just the
    // four new ones. A width of 10 would also contradict pinning left and right.
    content->addConstraints({std::make_shared<LayoutConstraint>(
        view, Attribute::width, LayoutConstraint::Relation::equal, nullptr, Attribute::notAnAttribute, 1, 10)});
    vx_anchorToSuperview(*view, true, true);
    auto guide = window->contentLayoutGuide();
    expectConstraints(*content, {{guide, Attribute::top, view, Attribute::top},
                                 {content, Attribute::right, view, Attribute::right},
                                 {content, Attribute::bottom, view, Attribute::bottom},
                                 {content, Attribute::left, view, Attribute::left}});
    EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints()) << "left as it was";
}

TEST(AnchorToSuperview, WithoutAWindowTheGuideOptionMakesNoTopConstraint) {
    auto superview = std::make_shared<View>();
    auto view = std::make_shared<View>();
    superview->addSubview(view);
    // The guide belongs to a window, and there is none here. The top edge stays free instead of
    // falling back to the superview, and the other three are still pinned.
    vx_anchorToSuperview(*view, true, false);
    expectConstraints(*superview, {{superview, Attribute::right, view, Attribute::right},
                                   {superview, Attribute::bottom, view, Attribute::bottom},
                                   {superview, Attribute::left, view, Attribute::left}});
    auto orphan = std::make_shared<View>();
    // Without a superview there is nothing to anchor to, and the call adds nothing.
    vx_anchorToSuperview(*orphan);
    EXPECT_TRUE(orphan->constraints().empty());
}

TEST(Subviews, DirectChildrenFirstThenEachChildsOwnList) {
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), a1 = std::make_shared<View>();
    auto a1x = std::make_shared<View>(), b1 = std::make_shared<View>();
    root->addSubview(a);
    root->addSubview(b);
    a->addSubview(a1);
    a1->addSubview(a1x);
    b->addSubview(b1);
    using List = std::vector<std::shared_ptr<View>>;
    EXPECT_EQ(vx_subviews(*root, false), (List{a, b}));
    // Not level by level: after a and b comes the complete list of a, then that of b, so the
    // grandchild a1x stands before b1.
    EXPECT_EQ(vx_subviews(*root, true), (List{a, b, a1, a1x, b1}));
    // A subview that lists its own descendants differently is asked.
    b->registerSelector("vx_subviewsRecursive:", [](const platform::Arguments&) { return std::any(List{}); });
    // The empty answer removes b1, but b itself stays because the root lists its direct children
    // on its own.
    EXPECT_EQ(vx_subviews(*root, true), (List{a, b, a1, a1x}));
}

// Fills a rectangle of its own coordinates with a colour.
class Painted : public View {
public:
    // The painted rectangle is in the view's own coordinates, so `flipped` decides whether y = 0
    // means its top or its bottom row.
    Painted(Rect frame, Rect painted, platform::ColorPtr colour, bool flipped = false)
        : View(frame), painted_(painted), colour_(std::move(colour)), flipped_(flipped) {}
    bool isFlipped() const override { return flipped_; }
    void draw(Rect, platform::GraphicsContext& context) override {
        context.setFillColor(*colour_);
        context.fill(painted_);
    }

private:
    Rect painted_;
    platform::ColorPtr colour_;
    bool flipped_;
};

TEST(Screenshot, TheViewAndItsSubviewsAtTheScreensScale) {
    testkit::MainScreen screen(2);
    // A 4 by 2 view red in its bottom row; a flipped 2 by 2 subview on the
    // right, blue in its first (top) row; a hidden subview that would cover all.
    auto view = std::make_shared<Painted>(Rect{0, 0, 4, 2}, Rect{0, 0, 4, 1}, platform::Color::red());
    view->addSubview(std::make_shared<Painted>(Rect{2, 0, 2, 2}, Rect{0, 0, 2, 1}, platform::Color::blue(), true));
    auto hidden = std::make_shared<Painted>(Rect{0, 0, 4, 2}, Rect{0, 0, 4, 2}, platform::Color::green());
    hidden->setHidden(true);
    view->addSubview(hidden);

    // 4 by 2 points at scale 2 give 8 by 4 pixels, so one point row covers two pixel rows. The
    // image's size stays in points.
    auto image = vx_screenshot(*view);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (platform::Size{4, 2}));
    ASSERT_EQ(image->representations().size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<platform::BitmapImageRep>(image->representations()[0]);
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->pixelsWide(), 8);
    ASSERT_EQ(bitmap->pixelsHigh(), 4);
    // Pixel rows run top to bottom.
    EXPECT_EQ(bitmap->colorAt(1, 3), testkit::red);
    // The top left is painted by no visible view and stays transparent, so no background is filled
    // in.
    EXPECT_EQ(bitmap->colorAt(1, 0), testkit::transparent);
    // Column 6 is point 3, inside the subview. Its first row is at the top because it is flipped;
    // without that, blue would land in pixel rows 2 and 3.
    EXPECT_EQ(bitmap->colorAt(6, 0), testkit::blue);
    // The subview leaves its lower row unpainted, so the red of the view behind shows through.
    EXPECT_EQ(bitmap->colorAt(6, 3), testkit::red);
}

// A view made without a frame has no area, and the result is null and not an empty image.
TEST(Screenshot, NoneForEmptyBounds) { EXPECT_EQ(vx_screenshot(*std::make_shared<View>()), nullptr); }

// Six flags in the six lowest bits: 1 + 2 + 4 + 8 + 16 + 32 = 63.
TEST(AutoresizingMask, AllSixFlags) { EXPECT_EQ(VXNSAutoresizingMaskOptions::all, 63u); }

}  // namespace
