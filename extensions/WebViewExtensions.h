#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/web/WebView.h>

// Takes a snapshot of the whole view and waits for it on the main thread,
// running the main run loop meanwhile so that the snapshot and other work can
// arrive. Gives nothing when the view delivers no image or the time limit
// passes first; a snapshot that comes later is dropped. A limit of 0 or less
// (or NaN) only takes a snapshot that arrived at once; an infinite one is
// capped at one day, as every run-loop wait is.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_takeSnapshot(platform::WebView& webView, double timeoutSeconds);

// The completion of a get-window-frame request as the host holds it: the
// address of this function object.
using VXGetWindowFrameCompletion = std::function<void(platform::Rect)>;
// Calls the completion at `completionHandler` (a VXGetWindowFrameCompletion)
// once with the frame; a null pointer or an empty function is ignored.
ORVEXSDKKIT_EXPORT void vx_callCompletionHandler(platform::WebView& webView, void* completionHandler,
                                                 platform::Rect windowFrame);
