#include "VXPropertyPageViewController.h"

#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>

VXPropertyPageViewController::VXPropertyPageViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<VXLogger> logger,
                                                           std::shared_ptr<VXLocalizer> localizer)
    : platform::ViewController(nibName.value_or(std::string())),
      logger_(std::move(logger)),
      localizer_(std::move(localizer)) {}

VXPropertyPageViewController::VXPropertyPageViewController(std::optional<std::string> nibName)
    : VXPropertyPageViewController(std::move(nibName), platform::create<VXNilLogger>(),
                                   VXSDKServices::shared()->localizationService()->localizer()) {}

platform::ImagePtr VXPropertyPageViewController::icon() const { return platform::Image::named("NSApplicationIcon"); }

void VXPropertyPageViewController::addFields(const std::vector<VXPropertyPageFieldPtr>& fields) {
    fields_.insert(fields_.end(), fields.begin(), fields.end());
}
