/*
 * Fetches both tab header images at size 32 when a resources object is built from an image
 * service, one as an image and one as a symbol icon. Each helper returns a non-null image or ends
 * in platform::fatal, so the accessors have no null image to offer after this constructor.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerResources.h>

#include <OrvexSDKKit/extensions/VXImageInfo.h>
#include <OrvexSDKKit/extensions/VXImageSize.h>
#include <OrvexSDKKit/extensions/VXSymbolIconName.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/runtime/services/VXSDKImageService.h>

namespace {

VXComputerPickerViewControllerResources::ImagePtr headerImage(VXSDKImageService& imageService) {
    const auto& info = VXImageInfo::buttonsRadar();
    auto image = imageService.image(info, VXImageSize::size32);
    if (!image) platform::fatal("Failed to get image named " + info.name + " of size 32.");
    return image;
}

VXComputerPickerViewControllerResources::ImagePtr headerIcon(VXSDKImageService& imageService) {
    const auto& info = VXSymbolIconName::infoCircleFill().imageInfo();
    auto icon = imageService.icon(info, VXImageSize::size32);
    if (!icon) platform::fatal("Failed to get icon named " + info.name + " of size 32.");
    return icon;
}

}  // namespace

VXComputerPickerViewControllerResources::VXComputerPickerViewControllerResources(VXSDKImageService& imageService)
    : bonjourHeaderImage_(headerImage(imageService)), customHeaderImage_(headerIcon(imageService)) {}

VXComputerPickerViewControllerResources::Ptr VXComputerPickerViewControllerResources::defaultResources(
    const std::shared_ptr<VXSDKImageService>& imageService) {
    // The pointer lives on the heap and is not deleted, so the images stay usable while other
    // statics are destroyed at exit. The argument is dereferenced on the first call alone and must
    // not be null then.
    static auto& resources = *new Ptr(std::make_shared<VXComputerPickerViewControllerResources>(*imageService));
    return resources;
}
