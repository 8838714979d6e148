/*
 * Reports a click when press and release fall on the same item: mouseDown stores the index path
 * under the pointer, and mouseUp compares it with the path at release.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerCollectionView.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/values/NotFound.h>

using platform::Event;

namespace {
bool isFound(const platform::IndexPath& path) {
    return path.section != platform::notFound && path.item != platform::notFound;
}
}  // namespace

void VXColorPickerCollectionView::mouseDown(const Event& event) {
    pressed_.reset();
    if (event.type() == Event::Type::leftMouseDown) {
        auto path = indexPathForItemAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
        if (path && isFound(*path)) pressed_ = path;
    }
    CollectionView::mouseDown(event);
}

void VXColorPickerCollectionView::mouseUp(const Event& event) {
    if (event.type() == Event::Type::leftMouseUp) {
        auto path = indexPathForItemAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
        // Path is tested first because two empty optionals compare equal. A press on item 2
        // released on item 3 reports nothing.
        if (path && path == pressed_)
            if (auto listener = std::dynamic_pointer_cast<VXColorPickerCollectionViewDelegate>(delegate()))
                listener->colorPickerCollectionViewDidClickItemAt(*this, *path);
    }
    CollectionView::mouseUp(event);
}

void VXColorPickerCollectionView::viewDidChangeEffectiveAppearance() {
    // Copied before reloadData(), which can drop the selection, and put back afterwards.
    const auto highlighted = selectionIndexPaths();
    reloadData();
    selectItemsAtIndexPaths(highlighted, ScrollPosition::none);
}
