#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>
#include <OrvexSDKKit/platform/values/Data.h>

namespace platform {

class Event;
class View;

// What the user drags: the item's content, where it shows relative to the
// drag's start and the picture that follows the pointer, made on demand.
class ORVEXSDKKIT_EXPORT DraggingItem : public Object {
public:
    explicit DraggingItem(PasteboardItemPtr writer) : writer_(std::move(writer)) {}

    const PasteboardItemPtr& pasteboardWriter() const { return writer_; }
    Rect draggingFrame() const { return frame_; }
    std::function<ImagePtr()> imageComponentsProvider() const { return imageProvider_; }
    void setDraggingFrame(Rect frame, std::function<ImagePtr()> imageProvider);
    // The picture, drawn now; none without a provider.
    ImagePtr image() const { return imageProvider_ ? imageProvider_() : nullptr; }
    std::string className() const override { return "DraggingItem"; }

private:
    PasteboardItemPtr writer_;
    Rect frame_;
    std::function<ImagePtr()> imageProvider_;
};

using DraggingItemPtr = std::shared_ptr<DraggingItem>;

// A drag under way: its items (written to the drag pasteboard), the view
// and event it started from, and its source.
class ORVEXSDKKIT_EXPORT DraggingSession : public Object {
public:
    const std::vector<DraggingItemPtr>& items() const { return items_; }
    std::shared_ptr<View> sourceView() const { return view_.lock(); }
    std::shared_ptr<Object> source() const { return source_.lock(); }
    Point startLocationInWindow() const { return start_; }
    std::string className() const override { return "DraggingSession"; }

    // Every drag begun since the last reset, oldest first (the model has no
    // window server that would carry them on).
    static std::vector<std::shared_ptr<DraggingSession>> startedSessions();
    static void resetStartedSessions();

private:
    friend class View;
    std::vector<DraggingItemPtr> items_;
    std::weak_ptr<View> view_;
    std::weak_ptr<Object> source_;
    Point start_;
};

using DraggingSessionPtr = std::shared_ptr<DraggingSession>;

}  // namespace platform
