/*
 * Builds a grid cell around one named image and keeps the cell's selection, the image's own
 * selected flag and the layer's border in step. The represented object arrives as a std::any and
 * is unwrapped again at each use. Selection changes go through setSelected, which paints the
 * border, writes the flag back to the image and then reports to the grid's delegate.
 */
#include <OrvexSDKKit/controls/VXNamedImageCollectionViewItem.h>

#include <OrvexSDKKit/controls/VXNamedImage.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>

namespace {

constexpr double itemSide = 44;
constexpr double imageInset = 6;

// The pointer form of any_cast gives null for another type instead of throwing, so an empty any
// and a foreign object both come out as no image.
VXNamedImagePtr namedImageOf(const std::any& object) {
    auto* image = std::any_cast<VXNamedImagePtr>(&object);
    return image ? *image : nullptr;
}

}  // namespace

VXNamedImageCollectionViewItem::VXNamedImageCollectionViewItem()
    : selectedItemBorderColor_(platform::Color::controlAccent()) {}

void VXNamedImageCollectionViewItem::loadView() {
    auto view = std::make_shared<platform::View>(platform::Rect{0, 0, itemSide, itemSide});
    // The inset comes off both sides: 44 - 2 * 6 leaves an image view 32 wide and high.
    auto imageView = platform::create<platform::ImageView>(
        platform::Rect{imageInset, imageInset, itemSide - 2 * imageInset, itemSide - 2 * imageInset});
    imageView->setAutoresizingMask(platform::View::widthSizable | platform::View::heightSizable);
    view->addSubview(imageView);
    setImageView(imageView);
    setView(view);
    // An image assigned before the view existed found no layer to paint, so its selection is
    // applied again once the view is in place.
    if (auto image = namedImageOf(representedObject()); image && image->isSelected()) setSelected(true);
}

void VXNamedImageCollectionViewItem::setRepresentedObject(std::any object) {
    // Stored first, because setSelected below reads the image back through representedObject().
    platform::CollectionViewItem::setRepresentedObject(object);
    auto image = namedImageOf(object);
    auto imageView = this->imageView();
    if (!image) {
        if (imageView) imageView->setImage(nullptr);
        return;
    }
    if (imageView) imageView->setImage(image->image());
    if (isViewLoaded()) view()->setToolTip(image->title());
    setSelected(image->isSelected());
}

void VXNamedImageCollectionViewItem::setSelected(bool selected) {
    platform::CollectionViewItem::setSelected(selected);
    if (isViewLoaded()) {
        auto view = this->view();
        if (!view->layer()) view->setWantsLayer(true);
        auto layer = view->layer();
        layer->setCornerRadius(selected ? selectedItemCornerRadius_ : 0);
        layer->setBorderColor(selected ? selectedItemBorderColor_ : nullptr);
        layer->setBorderWidth(selected ? selectedItemBorderWidth_ : 0);
    }
    // The flag is written before the report, so a delegate that asks the image sees the new state.
    if (auto image = namedImageOf(representedObject())) {
        image->setIsSelected(selected);
        if (selected) notifyDelegateOfSelection();
    }
}

void VXNamedImageCollectionViewItem::notifyDelegateOfSelection() {
    if (!isViewLoaded()) return;
    // Only a view sitting directly in a collection view reports; under another parent the cast
    // gives null and nothing is sent.
    auto grid = std::dynamic_pointer_cast<platform::CollectionView>(view()->superview());
    if (!grid) return;
    auto delegate = std::dynamic_pointer_cast<platform::Object>(grid->delegate());
    auto image = namedImageOf(representedObject());
    // The main thread is the only one items live on, so the report runs at
    // once, as a wait for the main thread would.
    if (delegate && image && delegate->respondsTo(didSelectNamedImageAction))
        delegate->perform(didSelectNamedImageAction, {image});
}
