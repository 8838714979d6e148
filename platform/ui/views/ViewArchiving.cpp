/*
 * Restores a view from an archive in two passes. The constructor reads plain settings, falling
 * back to a default for each missing key. didDecode() then builds what needs other objects: the
 * layer first, then the subviews, then the constraints that refer to them.
 */
#include <OrvexSDKKit/platform/ui/views/View.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

namespace platform {

View::View(ArchiveDecoder& decoder) {
    if (auto frame = decoder.decodeIfPresent<Rect>("frame")) {
        frame_ = *frame;
        // Bounds start at the origin whatever the frame's position: a frame at (10, 20) sized 30
        // by 40 gives bounds (0, 0, 30, 40).
        bounds_ = {{0, 0}, frame->size};
    }
    hidden_ = decoder.decodeIfPresent<bool>("hidden").value_or(false);
    alphaValue_ = decoder.decodeIfPresent<double>("alphaValue").value_or(1.0);
    if (auto mask = decoder.decodeIfPresent<std::int64_t>("autoresizingMask")) {
        // The range is tested on the signed value, since a cast of -1 would give a mask with all
        // bits set.
        if (*mask < 0 || *mask > 63) decoder.failAt("autoresizingMask", "expected a mask from 0 to 63");
        autoresizingMask_ = static_cast<unsigned>(*mask);
    }
    autoresizesSubviews_ = decoder.decodeIfPresent<bool>("autoresizesSubviews").value_or(true);
    translatesAutoresizingMask_ =
        decoder.decodeIfPresent<bool>("translatesAutoresizingMaskIntoConstraints").value_or(true);
    identifier_ = decoder.decodeIfPresent<std::string>("identifier").value_or("");
    toolTip_ = decoder.decodeIfPresent<std::string>("toolTip").value_or("");
    accessibility_.identifier = decoder.decodeIfPresent<std::string>("accessibilityIdentifier").value_or("");
    accessibility_.label = decoder.decodeIfPresent<std::string>("accessibilityLabel").value_or("");
}

void View::didDecode(ArchiveDecoder& decoder) {
    if (decoder.decodeIfPresent<bool>("wantsLayer").value_or(false)) setWantsLayer(true);
    // A layer's background: the key turns the layer on.
    if (auto color = decoder.decodeIfPresent<ColorPtr>("layerBackgroundColor")) {
        setWantsLayer(true);
        layer()->setBackgroundColor(*color);
    }
    for (const auto& subview : decoder.decodeObjects<View>("subviews")) {
        // Attaching an ancestor would close a loop in the view tree.
        if (subview.get() == this || isDescendantOf(*subview))
            decoder.failAt("subviews", "a view cannot hold itself or a view that holds it");
        if (subview->superview()) decoder.failAt("subviews", "a view is the subview of two views");
        addSubview(subview);
    }
    // Constraints name the view and its subviews, so they come last.
    addConstraints(decoder.decodeObjects<LayoutConstraint>("constraints"));
}

}  // namespace platform
