#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

// What part of the page a snapshot shows; no rectangle means the whole view.
struct ORVEXSDKKIT_EXPORT SnapshotConfiguration {
    std::optional<Rect> rect;
};

// A view that shows a web page. The page itself is not rendered here: a
// snapshot handler stands for the page's renderer, so that tests decide
// when a snapshot completes and with what.
class ORVEXSDKKIT_EXPORT WebView : public View {
public:
    using SnapshotCompletion = std::function<void(ImagePtr, ErrorPtr)>;
    using SnapshotHandler = std::function<void(const SnapshotConfiguration&, SnapshotCompletion)>;

    WebView() = default;
    explicit WebView(Rect frame) : View(frame) {}

    // Asks for a picture of the page. The completion runs on the main
    // thread: a handler that answers from another thread has its answer
    // posted to the main run loop. Without a handler the view answers on the
    // main run loop's next pass with a blank image of the rectangle's size.
    void takeSnapshot(const SnapshotConfiguration& configuration, SnapshotCompletion completion);
    void setSnapshotHandler(SnapshotHandler handler) { snapshotHandler_ = std::move(handler); }

    std::size_t snapshotRequestCount() const { return snapshotRequests_; }
    const std::optional<SnapshotConfiguration>& lastSnapshotConfiguration() const { return lastSnapshot_; }

private:
    SnapshotHandler snapshotHandler_;
    std::size_t snapshotRequests_ = 0;
    std::optional<SnapshotConfiguration> lastSnapshot_;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace platform
