#include <OrvexSDKKit/platform/web/WebView.h>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform {

void WebView::takeSnapshot(const SnapshotConfiguration& configuration, SnapshotCompletion completion) {
    ++snapshotRequests_;
    lastSnapshot_ = configuration;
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
    Size size = configuration.rect.value_or(bounds()).size;
    RunLoop::main().post([onMain = std::move(onMain), size] { onMain(std::make_shared<Image>(size), nullptr); });
}

}  // namespace platform
