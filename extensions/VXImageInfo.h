#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <functional>
#include <string>

class VXSymbolIconName;

// The name of an image resource with how it is to be treated; the host's
// image service turns it into an image.
struct ORVEXSDKKIT_EXPORT VXImageInfo {
    std::string name;
    bool isTemplate = false;
    bool isVector = false;

    VXImageInfo(std::string name_, bool isTemplate_, bool isVector_)
        : name(std::move(name_)), isTemplate(isTemplate_), isVector(isVector_) {}

    // The image of a symbol icon: its resource, template and vector.
    static VXImageInfo symbolIcon(const VXSymbolIconName& name);

    // The catalogue of the framework's images (VXImageInfo::buttonsRadar()
    // and the rest), each created on first use and kept.
#define VX_IMAGE_INFO(member, name, isTemplate, isVector) static const VXImageInfo& member();
#include <OrvexSDKKit/extensions/VXImageInfoCatalogue.inc>
#undef VX_IMAGE_INFO

    friend bool operator==(const VXImageInfo&, const VXImageInfo&) = default;
};

template <>
struct ORVEXSDKKIT_EXPORT std::hash<VXImageInfo> {
    std::size_t operator()(const VXImageInfo& info) const noexcept {
        std::size_t value = std::hash<std::string>{}(info.name);
        value = value * 31 + std::hash<bool>{}(info.isTemplate);
        return value * 31 + std::hash<bool>{}(info.isVector);
    }
};
