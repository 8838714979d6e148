/*
 * Answers whether image generation is available from a replaceable process-wide provider, and
 * forwards what the user makes or cancels to a weakly held delegate. Without a delegate those
 * events are dropped.
 */
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>

#include <mutex>

namespace platform {

namespace {

struct Availability {
    std::mutex mutex;
    std::function<bool()> provider;
};

Availability& availability() {
    static auto& shared = *new Availability;
    return shared;
}

}  // namespace

BitmapPtr AdaptiveImageGlyph::imageForProposedSize(Size, double, Point* imageOffset, Size* imageSize) const {
    // Returning before the out-parameters are touched leaves the caller's values as they were.
    if (!bitmap_) return nullptr;
    if (imageOffset) *imageOffset = imageOffset_;
    if (imageSize) *imageSize = imageSize_;
    return bitmap_;
}

bool ImageGenerationController::isAvailable() {
    std::function<bool()> provider;
    {
        std::lock_guard lock(availability().mutex);
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // provider that called setAvailabilityProvider would otherwise deadlock. An empty provider
        // counts as unavailable.
        provider = availability().provider;
    }
    return provider && provider();
}

void ImageGenerationController::setAvailabilityProvider(std::function<bool()> provider) {
    std::lock_guard lock(availability().mutex);
    availability().provider = std::move(provider);
}

void ImageGenerationController::userCreatesImageAt(const URL& url) {
    // The local shared pointer keeps the delegate alive until the call returns.
    if (auto delegate = this->delegate()) delegate->imageGenerationControllerDidCreateImageAt(*this, url);
}

void ImageGenerationController::userCreatesGlyph(const std::shared_ptr<AdaptiveImageGlyph>& glyph) {
    if (auto delegate = this->delegate()) delegate->imageGenerationControllerDidCreateGlyph(*this, glyph);
}

void ImageGenerationController::userCancels() {
    if (auto delegate = this->delegate()) delegate->imageGenerationControllerDidCancel(*this);
}

void ImageGenerationController::loadView() { setView(std::make_shared<View>(Rect{0, 0, 400, 420})); }

}  // namespace platform
