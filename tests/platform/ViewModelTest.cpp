/*
 * Exercises the behaviour of views, windows, menus and events without drawing anything. The tests
 * build a small hierarchy, change it or send it events, and then read back frames, parents, focus,
 * constraints or counters kept by small test subclasses. Much of it concerns what must change
 * together: a view that leaves its parent also loses its window, its focus and the constraints
 * that name it. Where a dirty flag is checked, it is cleared just before the step under test, so
 * that earlier set-up cannot satisfy the check.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::LayoutConstraint;
using platform::Rect;
using platform::View;

// Ties the view's four edges to its superview's, one format string per axis. The view must already
// have a superview, since "|" stands for the superview's edge and an orphan raises. Each call
// builds new constraints and leaves it to the caller to add them to a container.
std::vector<platform::LayoutConstraintPtr> edgeToEdge(const std::shared_ptr<View>& view) {
    auto horizontal = LayoutConstraint::constraintsWithVisualFormat("|[view]|", {}, {{"view", view}});
    auto vertical = LayoutConstraint::constraintsWithVisualFormat("V:|[view]|", {}, {{"view", view}});
    horizontal.insert(horizontal.end(), vertical.begin(), vertical.end());
    return horizontal;
}

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

TEST(ViewLayout, EdgeToEdgeConstraintsFillTheContainerAndFollowIt) {
    // Filling the container gives the same frame whichever way y runs, so both kinds of container
    // share one set of expected numbers.
    for (bool flipped : {false, true}) {
        std::shared_ptr<View> container = flipped ? std::make_shared<FlippedView>(Rect{10, 10, 300, 200})
                                                  : std::make_shared<View>(Rect{10, 10, 300, 200});
        auto child = std::make_shared<View>(Rect{5, 5, 20, 20});
        // Turned off so that the starting frame of 5, 5, 20, 20 does not become constraints of its
        // own that compete with the ones added below.
        child->setTranslatesAutoresizingMaskIntoConstraints(false);
        container->addSubview(child);
        container->addConstraints(edgeToEdge(child));
        EXPECT_EQ(child->frame(), (Rect{0, 0, 300, 200}));
        // The constraints stay in force after the first layout: a new container size alone must
        // move the child, with no constraint added again.
        container->setFrameSize({640, 480});
        EXPECT_EQ(child->frame(), (Rect{0, 0, 640, 480}));
    }
}

TEST(ViewLayout, SpacingAndSizesFromTheFormat) {
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto child = std::make_shared<View>();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(child);
    // Across, the metric m stands for 30, so the width is 100 - 10 - 30 = 60. Down, a bare "-" is
    // the standard space of 20 and the child is 40 high, which puts its bottom at 100 - 20 - 40 =
    // 40.
    container->addConstraints(
        LayoutConstraint::constraintsWithVisualFormat("|-10-[child]-m-|", {{"m", 30}}, {{"child", child}}));
    container->addConstraints(LayoutConstraint::constraintsWithVisualFormat("V:|-[child(40)]", {}, {{"child", child}}));
    // 20 from the top in an unflipped view: the frame's origin is measured from the bottom.
    EXPECT_EQ(child->frame(), (Rect{10, 40, 60, 40}));
}

TEST(ViewLayout, MalformedFormatsRaise) {
    auto container = std::make_shared<View>();
    auto child = std::make_shared<View>();
    container->addSubview(child);
    // In turn: a name absent from the views, an unclosed bracket, a connection that leads nowhere,
    // edges with no view between them, a stray letter where a view or edge belongs, and nothing at
    // all.
    for (const char* format : {"|[missing]|", "|[child", "|-[child]-", "||", "[child]-x", ""}) {
        EXPECT_THROW(LayoutConstraint::constraintsWithVisualFormat(format, {}, {{"child", child}}), platform::Exception)
            << format;
    }
    // The format itself is well formed here; it fails because "|" needs a superview and this view
    // has none.
    auto orphan = std::make_shared<View>();
    EXPECT_THROW(LayoutConstraint::constraintsWithVisualFormat("|[orphan]", {}, {{"orphan", orphan}}),
                 platform::Exception);
}

TEST(ViewLayout, AutoresizingMasksShareTheChange) {
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto stretchy = std::make_shared<View>(Rect{10, 10, 80, 80});
    stretchy->setAutoresizingMask(View::widthSizable | View::heightSizable);
    auto pinned = std::make_shared<View>(Rect{0, 0, 10, 10});
    pinned->setAutoresizingMask(View::minXMargin);
    container->addSubview(stretchy);
    container->addSubview(pinned);
    container->setFrameSize({200, 150});
    // The container grows by 100 across and 50 up. With only its size flexible, the stretchy view
    // takes both in full: 80 + 100 and 80 + 50. The pinned view's flexible left margin takes the
    // 100, so it moves right at the same size, and its y stays 0 because its mask names nothing
    // vertical.
    EXPECT_EQ(stretchy->frame(), (Rect{10, 10, 180, 130}));
    EXPECT_EQ(pinned->frame(), (Rect{100, 0, 10, 10}));
}

TEST(ViewHierarchy, RemovalWithOrWithoutMarkingTheSuperview) {
    auto container = std::make_shared<View>();
    auto child = std::make_shared<View>();
    container->addSubview(child);
    container->setNeedsDisplay(false);
    child->removeFromSuperviewWithoutNeedingDisplay();
    EXPECT_FALSE(container->needsDisplay());
    EXPECT_TRUE(container->subviews().empty());
    EXPECT_EQ(child->superview(), nullptr);
    container->addSubview(child);
    // Adding the child may itself mark the container, so the flag is cleared again before the
    // second kind of removal.
    container->setNeedsDisplay(false);
    child->removeFromSuperview();
    EXPECT_TRUE(container->needsDisplay());
}

// A view that took its own ancestor in would make the hierarchy a loop, which
// every walk up or down it (window, appearance, drawing) would follow forever.
TEST(ViewHierarchy, AViewOrItsAncestorIsRefusedAsItsSubview) {
    auto root = std::make_shared<View>();
    auto parent = std::make_shared<View>();
    auto child = std::make_shared<View>();
    root->addSubview(parent);
    parent->addSubview(child);
    // Covers the view itself, its parent and its grandparent. The checks run after each attempt
    // because a refusal must also leave the existing links as they were, not detach the refused
    // view first.
    for (const auto& refused : {child, parent, root}) {
        child->addSubview(refused);
        EXPECT_TRUE(child->subviews().empty());
        EXPECT_EQ(root->superview(), nullptr);
        EXPECT_EQ(root->subviews(), std::vector<std::shared_ptr<View>>{parent});
        EXPECT_EQ(parent->subviews(), std::vector<std::shared_ptr<View>>{child});
        EXPECT_EQ(child->superview(), parent);
    }
    // A sibling's subtree is no ancestor and still moves.
    auto other = std::make_shared<View>();
    root->addSubview(other);
    // Adding a view that already has a parent moves it, so it has to vanish from the root's list
    // as well as appear under the child.
    child->addSubview(other);
    EXPECT_EQ(other->superview(), child);
    EXPECT_EQ(root->subviews(), std::vector<std::shared_ptr<View>>{parent});
}

// A plain View declines focus, so tests that need something focusable use this one.
class Focusable : public View {
public:
    bool acceptsFirstResponder() const override { return true; }
};

TEST(WindowFocus, FirstResponderFollowsTheViews) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 400, 300});
    auto field = std::make_shared<Focusable>();
    auto plain = std::make_shared<View>();
    window->contentView()->addSubview(field);
    window->contentView()->addSubview(plain);
    EXPECT_EQ(field->window(), window);
    // With no view focused, the window itself is the first responder. It becomes so again when the
    // focused view leaves, which keeps the focus from pointing at a view outside the window.
    EXPECT_EQ(window->firstResponder(), window);
    EXPECT_FALSE(window->makeFirstResponder(plain));
    EXPECT_TRUE(window->makeFirstResponder(field));
    EXPECT_EQ(window->firstResponder(), field);
    field->removeFromSuperview();
    EXPECT_EQ(field->window(), nullptr);
    EXPECT_EQ(window->firstResponder(), window);
}

// Taking many subviews out at once leaves the view as taking them out one by
// one would: the others in their order, the constraints of the leavers gone,
// the focus and the window with them, and views of other parents untouched.
TEST(ViewHierarchy, RemovingSubviewsTogetherIsRemovingThemOneByOne) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 400, 300});
    auto container = window->contentView();
    std::vector<std::shared_ptr<View>> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(std::make_shared<Focusable>());
        container->addSubview(children.back());
    }
    auto stranger = std::make_shared<View>();
    auto elsewhere = std::make_shared<View>();
    elsewhere->addSubview(stranger);
    container->addConstraints(edgeToEdge(children[1]));
    // One constrained view will leave and one will stay, so the test can tell dropping the
    // leaver's constraints from dropping the whole set.
    container->addConstraints(edgeToEdge(children[2]));
    ASSERT_TRUE(window->makeFirstResponder(children[3]));
    container->setNeedsDisplay(false);

    // The list is deliberately untidy: out of order, with a null, a view of another parent and
    // children[1] twice. Those extras must be passed over, and the order of the list must not
    // affect the order of the views that stay.
    container->removeSubviews({children[3], children[1], nullptr, stranger, children[5], children[1]});

    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<View>>{children[0], children[2], children[4]}));
    for (const auto& leaver : {children[1], children[3], children[5]}) {
        EXPECT_EQ(leaver->superview(), nullptr);
        EXPECT_EQ(leaver->window(), nullptr);
        EXPECT_EQ(leaver->nextResponder(), nullptr);
    }
    for (const auto& constraint : container->constraints()) {
        EXPECT_NE(constraint->firstItem(), children[1]);
        EXPECT_NE(constraint->secondItem(), children[1]);
    }
    // The constraints built here are never added; they only supply the expected count. This works
    // because children[2] still has its superview.
    EXPECT_EQ(container->constraints().size(), edgeToEdge(children[2]).size());
    EXPECT_EQ(window->firstResponder(), window);
    EXPECT_TRUE(container->needsDisplay());
    EXPECT_EQ(stranger->superview(), elsewhere);
}

// The parent hears of each leaver as it would one by one: a stack view lets
// go of the arranged views that leave it.
TEST(ViewHierarchy, RemovingSubviewsTogetherTellsTheParentOfEach) {
    auto stack = std::make_shared<platform::StackView>();
    std::vector<std::shared_ptr<View>> views;
    for (int i = 0; i < 4; ++i) {
        views.push_back(std::make_shared<View>(Rect{0, 0, 10, 10}));
        stack->addArrangedSubview(views.back());
    }
    stack->removeSubviews({views[0], views[2]});
    // Arranged views are listed apart from subviews, so both lists have to lose the leavers.
    EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<View>>{views[1], views[3]}));
    EXPECT_EQ(stack->subviews(), (std::vector<std::shared_ptr<View>>{views[1], views[3]}));
}

// Records who sent the last "choose:" action. The handler is registered in setUp, so that must
// have run before an item performs its action. The cast needs the sender to arrive as a shared
// pointer to Object exactly; std::any_cast throws for a pointer to a derived type such as
// MenuItem.
class Receiver : public platform::Object {
public:
    std::shared_ptr<platform::Object> lastSender;
    void setUp() override {
        registerSelector("choose:", [this](const platform::Arguments& args) {
            lastSender = std::any_cast<std::shared_ptr<platform::Object>>(args.at(0));
            return std::any{};
        });
    }
};

TEST(Menus, ItemsBelongToOneMenuAndSendTheirAction) {
    auto first = std::make_shared<platform::Menu>("First");
    auto second = std::make_shared<platform::Menu>("Second");
    auto item = std::make_shared<platform::MenuItem>("Copy", "choose:");
    auto receiver = platform::create<Receiver>();
    item->setTarget(receiver);
    first->addItem(item);
    // Index 5 lies past the end of an empty menu and is brought down to 0. The item is still in
    // the first menu at this point, so inserting it must also take it out of there.
    second->insertItem(item, 5);
    EXPECT_EQ(first->numberOfItems(), 0u);
    EXPECT_EQ(second->indexOfItem(item), 0);
    EXPECT_EQ(item->menu(), second);
    EXPECT_TRUE(item->performAction());
    EXPECT_EQ(receiver->lastSender, item);
    item->setEnabled(false);
    EXPECT_FALSE(item->performAction());
    EXPECT_FALSE(platform::MenuItem::separatorItem()->isEnabled());
}

// Takes Escape as its key equivalent and renews one tracking area over its
// bounds whenever asked.
class EscapeTaker : public View {
public:
    using View::View;
    bool performKeyEquivalent(const platform::Event& event) override {
        // The event kind is tested before the key code is read, and whatever is not Escape goes to
        // the base class so that the usual search carries on.
        if (!event.isKeyboardEvent() || event.keyCode() != 53) return View::performKeyEquivalent(event);
        ++escapes;
        return true;
    }
    // Old areas go before the new one is added, so repeated calls leave one area, not a growing
    // pile. The area copies the bounds of the moment, which is why a resize has to call this
    // again.
    void updateTrackingAreas() override {
        ++renewals;
        for (auto area : trackingAreas()) removeTrackingArea(area);
        addTrackingArea(
            std::make_shared<platform::TrackingArea>(bounds(), platform::TrackingArea::mouseMoved, nullptr));
    }
    int escapes = 0;
    int renewals = 0;
};

TEST(KeyEquivalents, ReachTheViewsBeforeTheFocusedTextTypesTheKey) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 300, 200});
    auto taker = std::make_shared<EscapeTaker>(Rect{0, 0, 50, 50});
    auto field = std::make_shared<platform::TextField>(Rect{60, 10, 100, 22});
    auto box = std::make_shared<View>(Rect{0, 60, 100, 100});
    box->addSubview(taker);
    window->contentView()->addSubview(box);
    window->contentView()->addSubview(field);
    window->makeFirstResponder(field);
    using Type = platform::Event::Type;
    // The taker is neither focused nor a direct child of the content view, so the key has to be
    // offered down the whole tree before the text field gets it. The field holding just "a"
    // afterwards shows that Escape was not typed as well.
    window->sendEvent(*platform::Event::keyEvent(Type::keyDown, 53, 0, "\x1b"));
    window->sendEvent(*platform::Event::keyEvent(Type::keyDown, 0, 0, "a"));
    EXPECT_EQ(taker->escapes, 1);
    EXPECT_EQ(field->stringValue(), "a") << "a key no view takes is typed";
    taker->setHidden(true);
    window->sendEvent(*platform::Event::keyEvent(Type::keyDown, 53, 0, "\x1b"));
    EXPECT_EQ(taker->escapes, 1) << "hidden views take no keys";
}

TEST(TrackingAreas, AreRenewedAsTheViewComesIntoAWindowAndChangesSize) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 300, 200});
    auto taker = std::make_shared<EscapeTaker>(Rect{0, 0, 50, 50});
    // This resize happens before the view has a window, so it must not count; entering the window
    // and the later resize each add one renewal.
    taker->setFrameSize({60, 60});
    EXPECT_EQ(taker->renewals, 0) << "outside a window nothing tracks";
    window->contentView()->addSubview(taker);
    EXPECT_EQ(taker->renewals, 1);
    taker->setFrameSize({80, 40});
    EXPECT_EQ(taker->renewals, 2);
    ASSERT_EQ(taker->trackingAreas().size(), 1u);
    EXPECT_EQ(taker->trackingAreas()[0]->rect(), (Rect{0, 0, 80, 40}));
}

// Counts the drags that reach it through the responder chain.
class DragCounter : public View {
public:
    using View::View;
    void mouseDragged(const platform::Event&) override { ++drags; }
    int drags = 0;
};

TEST(EventTracking, TheLoopTakesTheQueuedEventsInOrderAndDragsClimbTheChain) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 300, 200});
    auto counter = std::make_shared<DragCounter>(Rect{0, 0, 100, 100});
    auto inner = std::make_shared<View>(Rect{10, 10, 20, 20});
    counter->addSubview(inner);
    window->contentView()->addSubview(counter);
    using Type = platform::Event::Type;
    auto drag = platform::Event::mouseEvent(Type::leftMouseDragged, {15, 15}, 0, 0, 0, 0, 1, 1);
    // Stops the test here if no event was made, since the next line dereferences it.
    ASSERT_NE(drag, nullptr);
    window->sendEvent(*drag);
    EXPECT_EQ(counter->drags, 1) << "the inner view passes it on";

    auto up = platform::Event::mouseEvent(Type::leftMouseUp, {15, 15}, 0, 0, 0, 0, 1, 0);
    window->postEvent(drag);
    window->postEvent(up);
    // One bit per event type, 4 + 64 = 68. Both events match the mask, so the order they come out
    // in is the order they were posted, and taking them empties the queue.
    const auto mask = platform::Event::leftMouseUpMask | platform::Event::leftMouseDraggedMask;
    EXPECT_EQ(mask, 68u) << "the platform's bits";
    EXPECT_EQ(window->nextEventMatchingMask(mask), drag);
    EXPECT_EQ(window->nextEventMatchingMask(mask), up);
    EXPECT_EQ(window->pendingEventCount(), 0u);
}

}  // namespace
