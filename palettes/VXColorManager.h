#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorContext.h>
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

// Holds the host's current palette collection and finds its colours by full
// name with one look-up. The names are indexed when the collection is
// assigned; palettes or colours added to it later are found only after the
// host assigns it again.
class ORVEXSDKKIT_EXPORT VXColorManager : public platform::Object {
public:
    VXColorManager() = default;

    // The process-wide manager, created on first use and never replaced.
    static const std::shared_ptr<VXColorManager>& shared();

    virtual VXColorPaletteCollectionPtr colorPalettes() const;
    // Replaces the collection and rebuilds the name index.
    virtual void setColorPalettes(VXColorPaletteCollectionPtr colorPalettes);
    // Lets `change` work on the collection in place (it may also replace it)
    // and rebuilds the name index afterwards.
    virtual void modifyColorPalettes(const std::function<void(VXColorPaletteCollectionPtr&)>& change);

    // What the automatic choice shows: black in light, white in dark appearance.
    const platform::ColorPtr& automaticColor() const { return automaticColor_; }
    const platform::ColorPtr& automaticDarkColor() const { return automaticDarkColor_; }

    // The colour under exactly that full name ("palette.colour").
    VXColorPtr colorNamed(std::string_view fullName) const;
    // Its dark variant when `preferDark`, else its light one; the plain colour
    // when that variant is not set.
    platform::ColorPtr colorNamed(std::string_view fullName, bool preferDark) const;
    platform::ColorPtr colorNamed(std::string_view fullName, VXColorContext preferContext) const;

    std::string className() const override { return "VXColorManager"; }

private:
    void rebuildCache();

    std::unordered_map<std::string, VXColorPtr> cache_;
    VXColorPaletteCollectionPtr colorPalettes_;
    platform::ColorPtr automaticColor_ = platform::Color::black();
    platform::ColorPtr automaticDarkColor_ = platform::Color::white();
};
