/*
 * Bundles the button images and strength styling a fancy password field draws with, and builds the
 * one default bundle on first use.
 */
#include <OrvexSDKKit/controls/VXFancyPasswordFieldResources.h>

#include <OrvexSDKKit/platform/base/Fatal.h>

VXFancyPasswordFieldResources::VXFancyPasswordFieldResources(
    platform::ImagePtr toggleButtonImage, platform::ImagePtr generatorButtonImage,
    std::shared_ptr<VXPasswordFieldStrengthColors> strengthColors,
    std::shared_ptr<VXPasswordFieldStrengthLabels> strengthLabels)
    : toggleButtonImage_(std::move(toggleButtonImage)),
      generatorButtonImage_(std::move(generatorButtonImage)),
      strengthColors_(std::move(strengthColors)),
      strengthLabels_(std::move(strengthLabels)) {}

namespace {

platform::ImagePtr systemImage(const char* name) {
    // A missing image ends the program here, so the defaults are never built with an empty image.
    auto image = platform::Image::named(name);
    if (!image) platform::fatal(std::string("Failed to create image named ") + name);
    return image;
}

}  // namespace

const VXFancyPasswordFieldResourcesPtr& defaultFancyPasswordFieldResources() {
    // The initializer runs once, even when threads race to the first call. The pointer is
    // allocated and never freed, so the returned reference stays valid while other statics are
    // destroyed at exit.
    static const auto& resources = *new VXFancyPasswordFieldResourcesPtr([] {
        auto toggle = systemImage(platform::Image::standardStatusNone);
        toggle->setTemplate(true);
        return std::make_shared<VXFancyPasswordFieldResources>(
            toggle, systemImage(platform::Image::standardShareTemplate), VXPasswordFieldStrengthColors::default_(),
            VXPasswordFieldStrengthLabels::default_());
    }());
    return resources;
}
