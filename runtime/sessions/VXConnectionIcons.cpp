/*
 * Fills a connection's eight icons from as little as one default icon and keeps a process-wide
 * default set. The constructor replaces missing icons in a fixed order, because the coloured
 * variants fall back on the plain ones. The default set is built from the plug-in icon on first
 * use, so the shared SDK services must be usable by then. Later reads and replacements go through
 * one atomic shared pointer.
 */
#include <OrvexSDKKit/runtime/sessions/VXConnectionIcons.h>

#include <atomic>

#include <OrvexSDKKit/extensions/VXSymbolIconName.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>

namespace {

// Falls back to the default icon when the image service makes nothing, so the template slot is
// never empty.
VXConnectionIcons::ImagePtr generatedTemplateIcon(const VXConnectionIcons::ImagePtr& defaultIcon) {
    auto generated = VXSDKServices::shared()->imageService()->generateConnectionTemplateIconForDefaultConnectionIcon(
        defaultIcon, true);
    return generated ? generated : defaultIcon;
}

std::shared_ptr<VXConnectionIconsProtocol> buildPluginIconSet() {
    auto icon = VXSDKServices::shared()->imageService()->icon(VXSymbolIconName::orvexAppsPlugin().imageInfo(),
                                                              VXImageSize::size128);
    if (!icon) platform::fatal("VXConnectionIcons: Failed to get Orvex Apps Plugin Icon");
    return VXConnectionIcons::withDefaultIcon(icon);
}

// Built once under the language's once-only initialisation; replaced by
// assignments afterwards, read from any thread.
std::atomic<std::shared_ptr<VXConnectionIconsProtocol>>& defaultSet() {
    // Allocated with new and never deleted, so the set stays readable while other static objects
    // are destroyed at exit.
    static auto& value = *new std::atomic<std::shared_ptr<VXConnectionIconsProtocol>>(buildPluginIconSet());
    return value;
}

}  // namespace

VXConnectionIcons::VXConnectionIcons(ImagePtr defaultIcon, ImagePtr inactiveIcon, ImagePtr intermediateIcon,
                                     ImagePtr activeIcon, ImagePtr templateIcon, ImagePtr coloredInactiveIcon,
                                     ImagePtr coloredIntermediateIcon, ImagePtr coloredActiveIcon)
    : defaultIcon_(std::move(defaultIcon)) {
    // Tests the member, since the parameter has just been moved from. Each fallback below ends at
    // this icon.
    if (!defaultIcon_) platform::fatal("VXConnectionIcons needs a default icon");
    inactiveIcon_ = inactiveIcon ? inactiveIcon : defaultIcon_;
    // Reads the activeIcon parameter because activeIcon_ is not assigned until the next line. With
    // only default D and active A given, intermediate becomes A and inactive becomes D.
    intermediateIcon_ = intermediateIcon ? intermediateIcon : (activeIcon ? activeIcon : defaultIcon_);
    activeIcon_ = activeIcon ? activeIcon : defaultIcon_;
    templateIcon_ = templateIcon ? templateIcon : generatedTemplateIcon(defaultIcon_);
    // The coloured icons copy the resolved plain ones, so these three lines must stay after the
    // assignments above.
    coloredInactiveIcon_ = coloredInactiveIcon ? coloredInactiveIcon : inactiveIcon_;
    coloredIntermediateIcon_ = coloredIntermediateIcon ? coloredIntermediateIcon : intermediateIcon_;
    coloredActiveIcon_ = coloredActiveIcon ? coloredActiveIcon : activeIcon_;
}

// The returned pointer keeps its set alive even if another thread replaces the default afterwards.
std::shared_ptr<VXConnectionIconsProtocol> VXConnectionIcons::defaultConnectionIcons() { return defaultSet().load(); }

void VXConnectionIcons::setDefaultConnectionIcons(std::shared_ptr<VXConnectionIconsProtocol> icons) {
    // The class-wide set always holds a set; there is no way to clear it.
    auto& set = defaultSet();
    // A null argument leaves the current set in place.
    if (icons) set.store(std::move(icons));
}
