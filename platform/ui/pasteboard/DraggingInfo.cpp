/*
 * Plays a whole drag and drop in one synchronous call, asking the view at each stage and stopping
 * at the first refusal.
 */
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

bool userDrops(const PasteboardPtr& pasteboard, const std::shared_ptr<View>& view,
               const std::shared_ptr<Object>& source, DragOperation sourceOperationMask) {
    if (!pasteboard || !view) return false;
    if (!pasteboard->availableTypeFromArray(view->registeredDraggedTypes())) return false;
    const DraggingInfo info(pasteboard, source, sourceOperationMask);
    // Only a refusal on entry is followed by draggingExited; a refusal in the two later stages
    // just returns false.
    if (view->draggingEntered(info) == DragOperations::none) {
        view->draggingExited(info);
        return false;
    }
    if (!view->prepareForDragOperation(info)) return false;
    if (!view->performDragOperation(info)) return false;
    view->concludeDragOperation(info);
    return true;
}

}  // namespace platform
