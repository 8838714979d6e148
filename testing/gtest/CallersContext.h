#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace testkit {

// A caller drawing into a context of its own, which no drawing it calls may
// take away from it. The thread's current context is cleared afterwards.
class CallersContext : public testing::Test {
protected:
    void SetUp() override { platform::GraphicsContext::setCurrent(callers); }
    void TearDown() override { platform::GraphicsContext::setCurrent(nullptr); }

    static std::shared_ptr<platform::BitmapGraphicsContext> newContext() {
        return platform::BitmapGraphicsContext::create(platform::Bitmap::create(2, 2), {2, 2});
    }

    // The caller's context is current, and the stack of saved contexts is as
    // the caller left it (empty), so an unbalanced restore changes nothing.
    void expectCallersContextBack() {
        EXPECT_EQ(platform::GraphicsContext::current(), callers);
        platform::GraphicsContext::restoreCurrentGraphicsState();
        EXPECT_EQ(platform::GraphicsContext::current(), callers);
    }

    std::shared_ptr<platform::BitmapGraphicsContext> callers = newContext();
};

// A drawing handler that leaves a mark in the current context and then
// throws, as one that fails half way does.
inline bool throwingDrawingHandler(const platform::Rect&) {
    if (auto context = platform::GraphicsContext::current()) context->fill(platform::Rect(0, 0, 1, 1));
    throw std::runtime_error("drawing handler failed");
}

// One place that draws into a bitmap of its own, driven so that the drawing
// it calls throws.
struct ThrowingDrawing {
    const char* name;
    std::function<void()> draw;
    friend void PrintTo(const ThrowingDrawing& drawing, std::ostream* out) { *out << drawing.name; }
};

// Runs each drawing with the caller's context current: it throws, and the
// caller's context is current again.
class DrawingThatThrows : public CallersContext, public testing::WithParamInterface<ThrowingDrawing> {};

}  // namespace testkit
