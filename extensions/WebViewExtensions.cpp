#include <OrvexSDKKit/extensions/WebViewExtensions.h>

#include <cmath>
#include <memory>

#include <OrvexSDKKit/extensions/MainThreadExtensions.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

platform::ImagePtr vx_takeSnapshot(platform::WebView& webView, double timeoutSeconds) {
    if (!platform::RunLoop::isMainThread()) {
        // The web view lives on the main thread; wait there.
        platform::ImagePtr image;
        vx_syncOnMain([&] { image = vx_takeSnapshot(webView, timeoutSeconds); });
        return image;
    }
    // Held by the completion too, so that one arriving after we gave up
    // writes into a box that still exists and that nobody reads.
    struct ResultBox {
        bool arrived = false;
        platform::ImagePtr image;
    };
    auto box = std::make_shared<ResultBox>();
    webView.takeSnapshot(platform::SnapshotConfiguration{webView.bounds()},
                         [box](platform::ImagePtr image, platform::ErrorPtr) {
                             box->image = std::move(image);
                             box->arrived = true;
                         });
    if (box->arrived) return box->image;
    if (std::isnan(timeoutSeconds) || timeoutSeconds <= 0) return nullptr;
    if (platform::RunLoop::main().runUntil([&] { return box->arrived; }, timeoutSeconds)) return box->image;
    return nullptr;
}

void vx_callCompletionHandler(platform::WebView&, void* completionHandler, platform::Rect windowFrame) {
    auto* completion = static_cast<VXGetWindowFrameCompletion*>(completionHandler);
    if (completion && *completion) (*completion)(windowFrame);
}
