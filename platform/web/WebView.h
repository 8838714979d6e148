#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/web/UserContentController.h>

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

    // What a script evaluation gives back: the script's value, or the error
    // the page's engine reported.
    using EvaluationCompletion = std::function<void(std::optional<PropertyListValue>, ErrorPtr)>;
    using EvaluationHandler = std::function<void(const std::string& script, EvaluationCompletion)>;

    WebView() = default;
    explicit WebView(Rect frame) : View(frame) {}

    // The scripts and message handlers of this view's pages.
    const UserContentControllerPtr& userContentController() const { return userContentController_; }

    // Runs a script in the main frame of the page. The completion runs on the
    // main thread, later, never inside this call. An evaluation handler
    // stands for the page's engine; without one the script is only recorded
    // and completes with no value.
    void evaluateJavaScript(const std::string& script, EvaluationCompletion completion);
    void setEvaluationHandler(EvaluationHandler handler) { evaluationHandler_ = std::move(handler); }
    const std::vector<std::string>& evaluatedScripts() const { return evaluatedScripts_; }

    // Asks for a picture of the page. The completion runs on the main
    // thread: a handler that answers from another thread has its answer
    // posted to the main run loop. Without a handler the view answers on the
    // main run loop's next pass with a blank image of the rectangle's size.
    void takeSnapshot(const SnapshotConfiguration& configuration, SnapshotCompletion completion);
    void setSnapshotHandler(SnapshotHandler handler) { snapshotHandler_ = std::move(handler); }

    std::size_t snapshotRequestCount() const { return snapshotRequests_; }
    const std::optional<SnapshotConfiguration>& lastSnapshotConfiguration() const { return lastSnapshot_; }

private:
    UserContentControllerPtr userContentController_ = std::make_shared<UserContentController>();
    EvaluationHandler evaluationHandler_;
    std::vector<std::string> evaluatedScripts_;
    SnapshotHandler snapshotHandler_;
    std::size_t snapshotRequests_ = 0;
    std::optional<SnapshotConfiguration> lastSnapshot_;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace platform
