/*
 * Draws into small bitmaps and reads single pixels back to check coordinates, blending, path
 * filling, clipping, saved state and text width. Most tests go through Canvas, which keeps the
 * bitmap beside the context drawing into it. Coordinates given to the context are points counted
 * from the bottom left, whereas pixels are read with row 0 at the top, so expected rows are upside
 * down compared with the rectangles drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::BezierPath;
using platform::Bitmap;
using platform::BitmapGraphicsContext;
using platform::CompositingOperation;
using platform::GraphicsContext;
using platform::Pixel;
using platform::Rect;

// A context over a fresh transparent bitmap.
struct Canvas {
    platform::BitmapPtr bitmap;
    std::shared_ptr<BitmapGraphicsContext> context;
    // Both sizes are side lengths of a square, and their ratio is the scale: 4 pixels over 2
    // points makes 2 pixels per point.
    Canvas(int pixels, double points) : bitmap(Bitmap::create(pixels, pixels)) {
        context = BitmapGraphicsContext::create(bitmap, {points, points});
    }
    Pixel at(int x, int y) const { return bitmap->pixelAt(x, y); }
};

TEST(GraphicsContext, PointsStartAtTheBottomLeftAndScaleToPixels) {
    Canvas canvas(4, 2);  // two pixels per point
    EXPECT_EQ(canvas.context->backingScaleFactor(), 2);
    auto redThenBlue = testkit::bitmapOf(2, 1, [](int x, int) { return x == 0 ? testkit::red : testkit::blue; });
    // Without interpolation the enlarged red and blue pixels keep a sharp edge, so exact colours
    // can be compared.
    canvas.context->setImageInterpolation(platform::ImageInterpolation::none);
    // The target is 2 by 1 points, or 4 by 2 pixels at the bottom: rows 2 and 3, with red in
    // columns 0 and 1 and blue in columns 2 and 3. Row 1 stays transparent.
    canvas.context->draw(*redThenBlue->bitmap(), Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), CompositingOperation::copy, 1);
    EXPECT_EQ(canvas.at(0, 3), testkit::red);
    EXPECT_EQ(canvas.at(1, 2), testkit::red);
    EXPECT_EQ(canvas.at(3, 3), testkit::blue);
    EXPECT_EQ(canvas.at(0, 1), testkit::transparent);
}

TEST(GraphicsContext, CompositingOperationsAndOpacity) {
    // Alpha 128 of 255 is about 0.502. Over opaque red, sourceOver leaves 255 × 0.498 = 127 red
    // and adds 128 blue. At fraction 0.5 the alpha halves to about 0.251, giving 191 red and 64
    // blue.
    const Pixel halfBlue{0, 0, 255, 128};
    struct Case {
        CompositingOperation operation;
        double fraction;
        Pixel expected;
    } cases[] = {
        {CompositingOperation::copy, 1, halfBlue},
        {CompositingOperation::sourceOver, 1, Pixel{127, 0, 128, 255}},
        {CompositingOperation::sourceOver, 0.5, Pixel{191, 0, 64, 255}},
        {CompositingOperation::destinationOver, 1, testkit::red},
        {CompositingOperation::clear, 1, testkit::transparent},
    };
    auto source = testkit::solidBitmap(1, 1, halfBlue);
    for (const auto& c : cases) {
        // A new canvas for each case, since blending depends on what is already there.
        Canvas canvas(1, 1);
        canvas.context->setFillComponents(1, 0, 0, 1);
        canvas.context->fill(Rect(0, 0, 1, 1));
        canvas.context->draw(*source->bitmap(), Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), c.operation, c.fraction);
        EXPECT_TRUE(testkit::near(canvas.at(0, 0), c.expected))
            << static_cast<int>(c.operation) << " at " << c.fraction << ": " << testing::PrintToString(canvas.at(0, 0));
    }
}

TEST(GraphicsContext, EvenOddPathsLeaveTheirInnerPartOpen) {
    Canvas canvas(6, 6);
    // Pixel (3, 3) lies inside both rectangles, an even count, and stays open; (0, 0) lies inside
    // one and is filled.
    BezierPath frame = BezierPath::rect(Rect(0, 0, 6, 6));
    frame.append(BezierPath::rect(Rect(2, 2, 2, 2)));
    frame.setWindingRule(platform::WindingRule::evenOdd);
    canvas.context->fill(frame);
    EXPECT_EQ(canvas.at(0, 0), testkit::black);
    EXPECT_EQ(canvas.at(3, 3), testkit::transparent);
}

TEST(GraphicsContext, RoundedRectangleClipsItsCorners) {
    Canvas canvas(20, 20);
    canvas.context->clip(BezierPath::roundedRect(Rect(0, 0, 20, 20), 6, 6));
    canvas.context->fill(Rect(0, 0, 20, 20));
    // A corner pixel's centre is 5.5 points from the arc's centre in x and in y, about 7.8 away
    // and beyond the radius of 6. Column 10 is on the straight part of the edge, between 6 and 14.
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) EXPECT_EQ(canvas.at(x, y), testkit::transparent);
    EXPECT_EQ(canvas.at(10, 0), testkit::black);
    EXPECT_EQ(canvas.at(10, 10), testkit::black);
}

TEST(GraphicsContext, SavingTheCurrentStateRestoresContextAndDrawingState) {
    Canvas outer(1, 1), inner(1, 1);
    GraphicsContext::setCurrent(outer.context);
    GraphicsContext::saveCurrentGraphicsState();
    outer.context->setCompositingOperation(CompositingOperation::copy);
    // The restore is called while inner is current, so the saved entry has to remember which
    // context it belongs to.
    GraphicsContext::setCurrent(inner.context);
    GraphicsContext::restoreCurrentGraphicsState();
    EXPECT_EQ(GraphicsContext::current(), outer.context);
    EXPECT_EQ(outer.context->compositingOperation(), CompositingOperation::sourceOver);
    GraphicsContext::setCurrent(nullptr);
    GraphicsContext::restoreCurrentGraphicsState();  // unbalanced: ignored
    EXPECT_FALSE(GraphicsContext::current());
}

// A line of text ends where the text layout measured it to end, whatever
// the installed faces measure: spaced out when the layout gave it more room,
// narrowed when less.
TEST(GraphicsContext, ALineOfTextCoversTheWidthTheLayoutMeasured) {
    for (double width : {40.0, 150.0}) {
        // One pixel per point, so pixel columns compare directly with the text's position and
        // width.
        Canvas canvas(200, 200);
        canvas.context->setFillComponents(0, 0, 0, 1);
        canvas.context->drawText("Computer:", "SystemFont-Bold", 13, {10, 150, 190, 30}, width);
        // Start values from opposite ends: if nothing is drawn, right stays -1 and the last check
        // fails.
        int left = 200, right = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.at(x, y).alpha > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(left, 10) << width;
        EXPECT_LE(right, 10 + width) << width;
        // The last glyph's ink may stop short of its measured end, so 4 points are allowed: for
        // width 40 the ink must end between 46 and 50.
        EXPECT_GE(right, 10 + width - 4) << "the ink reaches the measured end, for " << width;
    }
}

}  // namespace
