/*
 * A pick happens inside one blocking call, and nothing is kept between picks but the services
 * passed to the constructor. The settings must reach the window controller before its sheet runs.
 * The result handler is called only after the sheet has returned, so it can put up a sheet of its
 * own on the same parent window.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerController.h>

#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerResources.h>
#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>

VXComputerPickerController::VXComputerPickerController(const VXSDKServices& sdkServices)
    : VXComputerPickerController(sdkServices.localizationService()->localizer(), sdkServices.loggingService()->logger(),
                                 sdkServices.imageService()) {}

void VXComputerPickerController::pick(const std::shared_ptr<VXComputerPickerSettings>& settings,
                                      const VXComputerPickerResultHandlerPtr& resultHandler,
                                      const std::shared_ptr<platform::Window>& parentWindow) {
    // New images each pick: the host's images may have changed since.
    auto resources = std::make_shared<VXComputerPickerViewControllerResources>(*imageService_);
    auto windowController = platform::create<VXComputerPickerWindowController>(localizer_, logger_, resources);
    windowController->setSettings(settings);
    auto result = windowController->runAsModalSheet(parentWindow);
    // No result and an empty text both leave the form untouched.
    if (result && !result->empty() && resultHandler) resultHandler->handle(*result, parentWindow);
}
