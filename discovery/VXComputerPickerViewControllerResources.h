#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

class VXSDKImageService;

// The header images of the computer picker's two tabs.
class ORVEXSDKKIT_EXPORT VXComputerPickerViewControllerResources : public platform::Object {
public:
    using ImagePtr = std::shared_ptr<platform::Image>;
    using Ptr = std::shared_ptr<VXComputerPickerViewControllerResources>;

    VXComputerPickerViewControllerResources() = delete;
    VXComputerPickerViewControllerResources(ImagePtr bonjourHeaderImage, ImagePtr customHeaderImage)
        : bonjourHeaderImage_(std::move(bonjourHeaderImage)), customHeaderImage_(std::move(customHeaderImage)) {}
    // The radar image and the information symbol at 32 by 32 from the host's
    // image service; an image it cannot supply stops the program naming it.
    explicit VXComputerPickerViewControllerResources(VXSDKImageService& imageService);

    // The process-wide default resources, made from the first service given;
    // later calls answer the same object and ignore their argument.
    static Ptr defaultResources(const std::shared_ptr<VXSDKImageService>& imageService);

    // At the head of the discovery tab.
    const ImagePtr& bonjourHeaderImage() const { return bonjourHeaderImage_; }
    // At the head of the custom tab.
    const ImagePtr& customHeaderImage() const { return customHeaderImage_; }

    std::string className() const override { return "VXComputerPickerViewControllerResources"; }

private:
    ImagePtr bonjourHeaderImage_;
    ImagePtr customHeaderImage_;
};
