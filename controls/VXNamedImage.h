#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// One icon of the host's library: its key for the host, the title shown as
// its tool tip, the style it belongs to, the picture, and whether the
// library shows it selected. Two named images are equal only when they are
// the same object.
class ORVEXSDKKIT_EXPORT VXNamedImage : public platform::Object {
public:
    VXNamedImage() = delete;
    VXNamedImage(std::string name, std::string title, std::string styleName, platform::ImagePtr image)
        : name_(std::move(name)),
          title_(std::move(title)),
          styleName_(std::move(styleName)),
          image_(std::move(image)) {}

    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }
    const std::string& styleName() const { return styleName_; }
    const platform::ImagePtr& image() const { return image_; }
    virtual bool isSelected() const { return isSelected_; }
    virtual void setIsSelected(bool value) { isSelected_ = value; }

    std::string className() const override { return "VXNamedImage"; }

private:
    std::string name_;
    std::string title_;
    std::string styleName_;
    platform::ImagePtr image_;
    bool isSelected_ = false;
};

using VXNamedImagePtr = std::shared_ptr<VXNamedImage>;
