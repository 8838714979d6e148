#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform {

// Makes a context current for as long as the scope lives. The caller's
// current context and its drawing state are saved first and put back when
// the scope ends, also when the drawing in between throws, so that drawing
// into a bitmap never leaves the caller drawing into the wrong place. A
// scope belongs to the thread that opened it, as the current context does.
class ORVEXSDKKIT_EXPORT GraphicsContextScope {
public:
    explicit GraphicsContextScope(std::shared_ptr<GraphicsContext> context);
    ~GraphicsContextScope();
    GraphicsContextScope(const GraphicsContextScope&) = delete;
    GraphicsContextScope& operator=(const GraphicsContextScope&) = delete;

private:
    std::shared_ptr<GraphicsContext> previous_;
};

}  // namespace platform
