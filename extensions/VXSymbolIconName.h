#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <string>

#include <OrvexSDKKit/extensions/VXImageInfo.h>

// A symbol-style vector icon, named like the platform's symbol images; its
// resource is "sf-<name>.pdf".
class ORVEXSDKKIT_EXPORT VXSymbolIconName {
public:
    explicit VXSymbolIconName(std::string rawValue);
    // A text constant converts directly: VXSymbolIconName name = "gear";
    VXSymbolIconName(const char* rawValue) : VXSymbolIconName(std::string(rawValue)) {}

    const std::string& rawValue() const { return rawValue_; }
    const std::string& fullName() const { return fullName_; }
    const VXImageInfo& imageInfo() const { return imageInfo_; }

    // The catalogue of symbol icons (VXSymbolIconName::gear() and the rest),
    // each created on first use and kept.
#define VX_SYMBOL_ICON(member, symbolName) static const VXSymbolIconName& member();
#include <OrvexSDKKit/extensions/VXSymbolIconCatalogue.inc>
#undef VX_SYMBOL_ICON

    friend bool operator==(const VXSymbolIconName& a, const VXSymbolIconName& b) { return a.rawValue_ == b.rawValue_; }

private:
    std::string rawValue_;
    std::string fullName_;
    VXImageInfo imageInfo_;
};

template <>
struct ORVEXSDKKIT_EXPORT std::hash<VXSymbolIconName> {
    std::size_t operator()(const VXSymbolIconName& name) const noexcept {
        return std::hash<std::string>{}(name.rawValue());
    }
};
