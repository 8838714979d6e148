/*
 * Plays a whole drop on one view in a single call: type check, enter, prepare, perform, conclude.
 * A refusal at one stage skips the later ones, and true means the drop reached its end.
 */
#include <OrvexSDKKit/platform/ui/DraggingInfo.h>

#include <algorithm>

#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

bool userDrops(const PasteboardPtr& pasteboard, const std::shared_ptr<View>& view,
               const std::shared_ptr<Object>& source, DragOperation sourceOperationMask) {
    if (!pasteboard || !view) return false;
    const auto& registered = view->registeredDraggedTypes();
    const auto types = pasteboard->types();
    // One shared type is enough; without one the view hears nothing of the drag.
    const bool interested = std::any_of(types.begin(), types.end(), [&](const PasteboardType& type) {
        return std::find(registered.begin(), registered.end(), type) != registered.end();
    });
    if (!interested) return false;
    const DraggingInfo info(pasteboard, source, sourceOperationMask);
    // A refusal on entry is paired with draggingExited; later refusals just return false.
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
