/*
 * Helpers on views for line colours, focus, edge constraints, screenshots and subview lists.
 * Several steps go through sendOrFallback with a selector name and use the C++ function here as
 * the fallback, so a view that answers the selector itself replaces that step. The inactive line
 * colour asks for the active one, which asks whether the view is dark, so one such answer affects
 * the whole chain.
 */
#include <OrvexSDKKit/extensions/ViewExtensions.h>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/extensions/detail/SelectorDispatch.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using extensions::detail::sendOrFallback;
using platform::Color;
using platform::ColorPtr;
using platform::ColorSpace;
using platform::LayoutConstraint;
using platform::View;

namespace {

ColorPtr darkLineColor() {
    // Created once and never freed, so the colour can still be used while the program exits.
    static const auto& color = *new ColorPtr(Color::withWhite(ColorSpace::genericGray, 0.34, 1.0));
    return color;
}

ColorPtr lightLineColor() {
    static const auto& color = *new ColorPtr(Color::withWhite(ColorSpace::genericGray, 0.65, 1.0));
    return color;
}

}  // namespace

bool vx_hasDarkEffectiveAppearance(const View& view) { return vx_isDark(*view.effectiveAppearance()); }

ColorPtr vx_activeLineColor(View& view) {
    bool dark = sendOrFallback<bool>(view, "vx_hasDarkEffectiveAppearance", {},
                                     [&] { return vx_hasDarkEffectiveAppearance(view); });
    return dark ? darkLineColor() : lightLineColor();
}

ColorPtr vx_inactiveLineColor(View& view) {
    return sendOrFallback<ColorPtr>(view, "vx_activeLineColor", {}, [&] { return vx_activeLineColor(view); });
}

bool vx_isViewOrDescendantFirstResponder(const View& view) {
    auto window = view.window();
    if (!window) return false;
    // A first responder that is not a view becomes null in the cast, and the answer is then false.
    auto focused = std::dynamic_pointer_cast<View>(window->firstResponder());
    return focused && focused->isDescendantOf(view);
}

void vx_anchorToSuperview(View& view) { vx_anchorToSuperview(view, false, false); }

void vx_anchorToSuperview(View& view, bool useTopContentLayoutGuideAnchor, bool removeAllConstraintsFromSuperview) {
    auto superview = view.superview();
    if (!superview) return;
    // Has to come before the new constraints are activated, or they could be removed with the old
    // ones. It also drops constraints the superview holds for its other subviews.
    if (removeAllConstraintsFromSuperview) superview->removeConstraints(superview->constraints());
    std::vector<platform::LayoutConstraintPtr> constraints;
    if (useTopContentLayoutGuideAnchor) {
        auto window = view.window();
        if (auto guide = window ? window->contentLayoutGuide() : nullptr)
            constraints.push_back(guide->topAnchor().constraintEqualToAnchor(view.topAnchor()));
    } else {
        constraints.push_back(superview->topAnchor().constraintEqualToAnchor(view.topAnchor()));
    }
    constraints.push_back(superview->rightAnchor().constraintEqualToAnchor(view.rightAnchor()));
    constraints.push_back(superview->bottomAnchor().constraintEqualToAnchor(view.bottomAnchor()));
    constraints.push_back(superview->leftAnchor().constraintEqualToAnchor(view.leftAnchor()));
    LayoutConstraint::activateConstraints(constraints);
}

platform::ImagePtr vx_screenshot(View& view) {
    const auto bounds = view.bounds();
    auto bitmap = view.bitmapImageRepForCachingDisplayInRect(bounds);
    if (!bitmap) return nullptr;
    view.cacheDisplayInRect(bounds, *bitmap);
    // The image takes its size from the bounds, in points, while the bitmap keeps its own pixel
    // count.
    auto image = std::make_shared<platform::Image>(bounds.size);
    image->addRepresentation(bitmap);
    return image;
}

std::vector<std::shared_ptr<View>> vx_subviews(View& view, bool recursive) {
    using List = std::vector<std::shared_ptr<View>>;
    List result = view.subviews();
    if (!recursive) return result;
    // The loop needs its own copy because result grows inside it; iterating over result would
    // invalidate the iterators. For A holding A1 and B holding B1, the list is A, B, A1, B1.
    const List direct = result;
    for (const auto& subview : direct) {
        List nested = sendOrFallback<List>(*subview, "vx_subviewsRecursive:", {true},
                                           [&] { return vx_subviews(*subview, true); });
        result.insert(result.end(), nested.begin(), nested.end());
    }
    return result;
}
