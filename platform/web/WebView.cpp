/*
 * Records snapshot and script requests, then passes each to its installed handler or answers it
 * with a default. The caller's completion is wrapped first, so the handler may answer from another
 * thread while the caller is still called on the main thread.
 */
#include <OrvexSDKKit/platform/web/WebView.h>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform {

void WebView::takeSnapshot(const SnapshotConfiguration& configuration, SnapshotCompletion completion) {
    ++snapshotRequests_;
    lastSnapshot_ = configuration;
    // An answer given on the main thread runs the completion directly, so a handler that answers
    // at once completes before takeSnapshot returns. Script evaluation differs by always posting.
    SnapshotCompletion onMain = [completion = std::move(completion)](ImagePtr image, ErrorPtr error) {
        if (!completion) return;
        if (RunLoop::isMainThread()) {
            completion(std::move(image), std::move(error));
        } else {
            RunLoop::main().post(
                [completion, image = std::move(image), error = std::move(error)] { completion(image, error); });
        }
    };
    if (snapshotHandler_) {
        snapshotHandler_(configuration, std::move(onMain));
        return;
    }
    // Only the size is used: without a rectangle it is the size of the view's bounds.
    Size size = configuration.rect.value_or(bounds()).size;
    RunLoop::main().post([onMain = std::move(onMain), size] { onMain(std::make_shared<Image>(size), nullptr); });
}

void WebView::evaluateJavaScript(const std::string& script, EvaluationCompletion completion) {
    evaluatedScripts_.push_back(script);
    // Answers reach the caller on a later pass of the main loop, whichever
    // thread the engine answers on and even when it answers at once.
    EvaluationCompletion later = [completion = std::move(completion)](std::optional<PropertyListValue> value,
                                                                      ErrorPtr error) {
        if (!completion) return;
        RunLoop::main().post(
            [completion, value = std::move(value), error = std::move(error)] { completion(value, error); });
    };
    if (evaluationHandler_) {
        evaluationHandler_(script, std::move(later));
        return;
    }
    // The wrapper posts to the main loop, so even this immediate answer arrives after the call has
    // returned.
    later(std::nullopt, nullptr);
}

}  // namespace platform
