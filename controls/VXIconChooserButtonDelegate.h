#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXNamedImage.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

class VXIconChooserButton;

// The host's delegate of icon chooser buttons: it decides which images can
// be icons, supplies the library's styles and icons, turns icon names into
// images and decides what a library search matches.
class ORVEXSDKKIT_EXPORT VXIconChooserButtonDelegate {
public:
    virtual ~VXIconChooserButtonDelegate() = default;
    // iconChooserButton:isImageOrvexCustomImageConform: - whether the image
    // may become the button's custom icon.
    virtual bool iconChooserButton(VXIconChooserButton& button,
                                   const platform::ImagePtr& isImageOrvexCustomImageConform) = 0;
    // iconChooserButton:iconNamed: - none for a name the host does not know.
    virtual platform::ImagePtr iconChooserButton(VXIconChooserButton& button, const std::string& iconNamed) = 0;
    // iconChooserButtonStyleNames: - asked once, when the library is made.
    virtual std::vector<std::string> iconChooserButtonStyleNames(VXIconChooserButton& button) = 0;
    // iconChooserButtonNamedImages: - asked once, when the library is made.
    virtual std::vector<VXNamedImagePtr> iconChooserButtonNamedImages(VXIconChooserButton& button) = 0;
    // iconChooserButton:namedImage:matchesSearchString:
    virtual bool iconChooserButton(VXIconChooserButton& button, const VXNamedImagePtr& namedImage,
                                   const std::string& matchesSearchString) = 0;
};
