#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXPasswordStrength.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// The images of a fancy password field's buttons and the strength colours
// and labels of its field.
class ORVEXSDKKIT_EXPORT VXFancyPasswordFieldResources : public platform::Object {
public:
    VXFancyPasswordFieldResources(platform::ImagePtr toggleButtonImage, platform::ImagePtr generatorButtonImage,
                                  std::shared_ptr<VXPasswordFieldStrengthColors> strengthColors,
                                  std::shared_ptr<VXPasswordFieldStrengthLabels> strengthLabels);
    VXFancyPasswordFieldResources() = delete;

    const platform::ImagePtr& toggleButtonImage() const { return toggleButtonImage_; }
    const platform::ImagePtr& generatorButtonImage() const { return generatorButtonImage_; }
    const std::shared_ptr<VXPasswordFieldStrengthColors>& strengthColors() const { return strengthColors_; }
    const std::shared_ptr<VXPasswordFieldStrengthLabels>& strengthLabels() const { return strengthLabels_; }

    std::string className() const override { return "VXFancyPasswordFieldResources"; }

private:
    const platform::ImagePtr toggleButtonImage_;
    const platform::ImagePtr generatorButtonImage_;
    const std::shared_ptr<VXPasswordFieldStrengthColors> strengthColors_;
    const std::shared_ptr<VXPasswordFieldStrengthLabels> strengthLabels_;
};

using VXFancyPasswordFieldResourcesPtr = std::shared_ptr<VXFancyPasswordFieldResources>;

// The system's status image (as a template) and share image, with the
// shared strength colours and English labels; one for the whole process. A
// system image that cannot be had stops the program.
ORVEXSDKKIT_EXPORT const VXFancyPasswordFieldResourcesPtr& defaultFancyPasswordFieldResources();
