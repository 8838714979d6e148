#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/discovery/VXComputerPickerResultHandler.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

class VXSDKImageService;
class VXSDKServices;

// Runs one computer pick: builds the header images, shows the picker as a
// modal sheet and hands a confirmed, non-empty result to the result
// handler. Main thread only.
class ORVEXSDKKIT_EXPORT VXComputerPickerController : public platform::Object {
public:
    VXComputerPickerController() = delete;
    // The localizer, logger and image service of the registry.
    explicit VXComputerPickerController(const VXSDKServices& sdkServices);
    VXComputerPickerController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                               std::shared_ptr<VXSDKImageService> imageService)
        : localizer_(std::move(localizer)), logger_(std::move(logger)), imageService_(std::move(imageService)) {}

    const VXLocalizerPtr& localizer() const { return localizer_; }
    const VXLoggerPtr& logger() const { return logger_; }
    const std::shared_ptr<VXSDKImageService>& imageService() const { return imageService_; }

    // Returns when the user closed the picker.
    virtual void pick(const std::shared_ptr<VXComputerPickerSettings>& settings,
                      const VXComputerPickerResultHandlerPtr& resultHandler,
                      const std::shared_ptr<platform::Window>& parentWindow);

    std::string className() const override { return "VXComputerPickerController"; }

private:
    VXLocalizerPtr localizer_;
    VXLoggerPtr logger_;
    std::shared_ptr<VXSDKImageService> imageService_;
};
