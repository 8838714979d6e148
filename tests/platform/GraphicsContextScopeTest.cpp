/*
 * Checks that drawing into another context leaves the caller's context current and its drawing
 * state as it was. The fixture installs a caller's context, hands out fresh ones and compares at
 * the end. The tests reach the restore by normal scope exit, by nesting, by exceptions thrown from
 * drawing code, and by locking focus on an image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/testing/gtest/CallersContext.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::CompositingOperation;
using platform::GraphicsContext;
using platform::GraphicsContextScope;
using platform::Image;
using platform::Rect;
using platform::Size;

using testkit::CallersContext;
using testkit::DrawingThatThrows;
using testkit::ThrowingDrawing;
using testkit::throwingDrawingHandler;

using Scope = CallersContext;

TEST_F(Scope, MakesItsContextCurrentAndPutsTheCallersBackWithItsDrawingState) {
    auto inner = newContext(), innermost = newContext();
    {
        GraphicsContextScope first(inner);
        EXPECT_EQ(GraphicsContext::current(), inner);
        // Changes the caller's context while another one is current. Putting back just the current
        // pointer would leave copy in place, so the sourceOver expected below shows that the
        // drawing state was saved as well.
        callers->setCompositingOperation(CompositingOperation::copy);
        {
            GraphicsContextScope second(innermost);
            EXPECT_EQ(GraphicsContext::current(), innermost);
        }
        // Ending the second scope goes back one level, to inner and not to the caller's context.
        EXPECT_EQ(GraphicsContext::current(), inner);
    }
    EXPECT_EQ(callers->compositingOperation(), CompositingOperation::sourceOver);
    expectCallersContextBack();
}

TEST_F(Scope, PutsTheCallersContextBackWhenTheDrawingThrows) {
    // The scope is destroyed during unwinding, before the macro catches the exception, so the
    // check that follows sees the restored context.
    EXPECT_THROW(
        {
            GraphicsContextScope scope(newContext());
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    expectCallersContextBack();
}

TEST_F(Scope, WithoutACallersContextLeavesNoneCurrent) {
    // Having no context is a state to be restored like another. A scope given null must also leave
    // none current.
    GraphicsContext::setCurrent(nullptr);
    { GraphicsContextScope scope(newContext()); }
    EXPECT_FALSE(GraphicsContext::current());
    { GraphicsContextScope scope(nullptr); }
    EXPECT_FALSE(GraphicsContext::current());
}

class ThrowingView : public platform::View {
public:
    using View::View;
    // Saves the state and throws before a matching restore, so whoever calls it has to recover
    // from an unbalanced save.
    void draw(Rect, GraphicsContext& context) override {
        context.saveGraphicsState();
        context.fill(Rect(0, 0, 1, 1));
        throw std::runtime_error("view failed to draw");
    }
};

TEST_P(DrawingThatThrows, LeavesTheCallersContextCurrent) {
    testkit::MainScreen retina(2);
    EXPECT_THROW(GetParam().draw(), std::runtime_error);
    expectCallersContextBack();
}

// ASSERT_TRUE returns from the function it stands in. Without a bitmap nothing is drawn or thrown,
// so the caller's EXPECT_THROW fails too.
void cacheDisplay(platform::View& view) {
    auto bitmap = view.bitmapImageRepForCachingDisplayInRect(view.bounds());
    ASSERT_TRUE(bitmap);
    view.cacheDisplayInRect(view.bounds(), *bitmap);
}

platform::ImagePtr throwingImage(bool flipped) {
    return Image::withDrawingHandler(Size{2, 2}, flipped, throwingDrawingHandler);
}

// Covers three ways into foreign drawing code: drawing an image, locking focus on one, and caching
// a view. The names become part of the test names, so they have to be plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    Sites, DrawingThatThrows,
    testing::Values(ThrowingDrawing{"ImageDrawnByAHandler", [] { throwingImage(false)->draw(Rect(0, 0, 2, 2)); }},
                    ThrowingDrawing{"FocusLockedOnAnImageDrawnByAHandler", [] { throwingImage(true)->lockFocus(); }},
                    ThrowingDrawing{"ViewCachedIntoABitmap",
                                    [] {
                                        ThrowingView view(Rect(0, 0, 2, 2));
                                        cacheDisplay(view);
                                    }}),
    testkit::NamedBy<&ThrowingDrawing::name>());

// unlockFocus is not reached here. The image is destroyed with its focus still locked, so its
// destruction has to give the caller's context back.
TEST_F(CallersContext, ImageUnlockedAfterAThrowDuringItsFocusIsCurrentNoMore) {
    // Drawing between lock and unlock throws; the image goes with the stack.
    EXPECT_THROW(
        {
            auto image = std::make_shared<Image>(Size{2, 2});
            image->lockFocus();
            EXPECT_NE(GraphicsContext::current(), callers);
            throwingDrawingHandler(Rect(0, 0, 2, 2));
        },
        std::runtime_error);
    expectCallersContextBack();
}

TEST_F(CallersContext, LockingFocusTwiceStartsOverFromTheCallersContext) {
    Image image(Size{2, 2});
    image.lockFocus();
    // The second lock must not take the image's own context for the caller's. If it did, the
    // single unlock below would leave the image's context current.
    image.lockFocus();
    image.unlockFocus();
    expectCallersContextBack();
}

}  // namespace
