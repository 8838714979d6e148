/*
 * Verifies that an exception thrown while drawing does not leave a helper's own graphics context
 * current. Each parameter wraps one image or view helper around content that throws. The test body
 * runs it, expects the exception to come out, and then asks the shared fixture whether the
 * caller's context is back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/extensions/ViewExtensions.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/testing/gtest/CallersContext.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::Image;
using platform::Rect;
using platform::Size;
using testkit::DrawingThatThrows;
using testkit::ThrowingDrawing;

platform::ImagePtr throwingImage() {
    return Image::withDrawingHandler(Size{4, 4}, false, testkit::throwingDrawingHandler);
}

// Supplies the throwing content for the screenshot case, which draws a view and not an image.
class ThrowingView : public platform::View {
public:
    using View::View;
    void draw(Rect, platform::GraphicsContext&) override { throw std::runtime_error("view failed to draw"); }
};

TEST_P(DrawingThatThrows, LeavesTheCallersContextCurrent) {
    // Held in a local so that it stays in place for both checks below.
    testkit::MainScreen retina(2);
    // The exception must arrive as the type that was thrown. The context is checked afterwards,
    // once unwinding has finished.
    EXPECT_THROW(GetParam().draw(), std::runtime_error);
    expectCallersContextBack();
}

// The helpers are called inside lambdas so that they run in the test body. Called directly here,
// they would throw while the tests are being registered, outside the expectation.
INSTANTIATE_TEST_SUITE_P(
    Extensions, DrawingThatThrows,
    testing::Values(ThrowingDrawing{"GeneratedBitmap", [] { vx_generatedBitmapImageRepresentation(*throwingImage()); }},
                    ThrowingDrawing{"ResizedImage",
                                    [] {
                                        vx_resizedImage(*throwingImage(), {2, 2});
                                    }},
                    ThrowingDrawing{"DimmedImage", [] { vx_dimmedImage(*throwingImage(), 0.5); }},
                    ThrowingDrawing{"Screenshot",
                                    [] {
                                        ThrowingView view(Rect(0, 0, 2, 2));
                                        vx_screenshot(view);
                                    }}),
    testkit::NamedBy<&ThrowingDrawing::name>());

}  // namespace
