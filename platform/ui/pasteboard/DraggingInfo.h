#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

namespace platform {

class View;

// What a drop may do with the dragged content, as bits with the
// platform's values.
using DragOperation = std::uint64_t;
namespace DragOperations {
inline constexpr DragOperation none = 0;
inline constexpr DragOperation copy = 1;
inline constexpr DragOperation link = 2;
inline constexpr DragOperation generic = 4;
inline constexpr DragOperation private_ = 8;
inline constexpr DragOperation move = 16;
inline constexpr DragOperation delete_ = 32;
inline constexpr DragOperation every = ~DragOperation{0};
}  // namespace DragOperations

// A drag on its way over a view: the pasteboard that carries it, the object
// it started from (none from another application) and what the source
// allows.
class ORVEXSDKKIT_EXPORT DraggingInfo {
public:
    DraggingInfo(PasteboardPtr pasteboard, std::shared_ptr<Object> source, DragOperation sourceOperationMask)
        : pasteboard_(std::move(pasteboard)), source_(std::move(source)), mask_(sourceOperationMask) {}

    const PasteboardPtr& draggingPasteboard() const { return pasteboard_; }
    const std::shared_ptr<Object>& draggingSource() const { return source_; }
    DragOperation draggingSourceOperationMask() const { return mask_; }

private:
    PasteboardPtr pasteboard_;
    std::shared_ptr<Object> source_;
    DragOperation mask_;
};

// What the user does: drags the pasteboard's content from the source onto
// the view and lets go. A view that registered none of the pasteboard's
// types never hears of it. Otherwise the view is asked what it would do
// (draggingEntered); a drag it refuses leaves again (draggingExited),
// else it is prepared and performed, and concluded when performed.
// Returns whether the view performed the drop.
ORVEXSDKKIT_EXPORT bool userDrops(const PasteboardPtr& pasteboard, const std::shared_ptr<View>& view,
                                  const std::shared_ptr<Object>& source = nullptr,
                                  DragOperation sourceOperationMask = DragOperations::every);

}  // namespace platform
