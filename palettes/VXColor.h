#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <OrvexSDKKit/palettes/VXColorContext.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

class VXColorPalette;

// A colour with a name inside its palette, optional light and dark variants
// and an optional terminal slot. The palette that holds it is linked weakly.
class ORVEXSDKKIT_EXPORT VXColor : public platform::Object {
public:
    // The errors of reading a colour object of the palette file.
    enum class Errors : std::int32_t {
        invalidJSONName = 0,
        invalidJSONColor = 1,
    };

    // A colour object of the palette file: its members in writing order.
    using JSONObject = std::vector<std::pair<std::string, std::string>>;

    // Stops the program when `color` is null: a named colour always has one.
    VXColor(std::string name, platform::ColorPtr color);
    // The same, filling the terminal slot whose raw value is `terminalMapping`.
    VXColor(std::string name, std::string terminalMapping, platform::ColorPtr color);

    // Reads a colour object of the palette file ("name", "color" and the
    // optional "lightColor", "darkColor" and "terminalMapping"). Raises
    // VXColor::Errors when the name or the colour is missing or unusable;
    // an unusable variant is left out without an error.
    static std::shared_ptr<VXColor> withJSONObject(const std::map<std::string, std::string>& object);

    const std::string& name() const { return name_; }
    const platform::ColorPtr& color() const { return color_; }

    // The palette's name, ".", the colour's name; without a palette the
    // result starts with the dot.
    virtual std::string fullName() const;
    virtual std::shared_ptr<VXColorPalette> colorPalette() const;
    virtual void setColorPalette(const std::shared_ptr<VXColorPalette>& palette);
    virtual platform::ColorPtr lightColor() const;
    virtual void setLightColor(platform::ColorPtr color);
    virtual platform::ColorPtr darkColor() const;
    virtual void setDarkColor(platform::ColorPtr color);
    virtual std::optional<std::string> terminalMapping() const;
    virtual void setTerminalMapping(std::optional<std::string> mapping);

    // The variant of the context when it is set, else the plain colour.
    platform::ColorPtr colorForContext(VXColorContext context) const;
    // A dark appearance takes the dark variant; otherwise, and when there is
    // no dark variant, the light one; the plain colour when neither is set.
    platform::ColorPtr colorForAppearance(const platform::Appearance& appearance) const;
    // Whether the plain colour or a variant equals the given colour.
    bool containsColor(const platform::ColorPtr& color) const;

    // The colour object as the palette file holds it, colours as "#RRGGBB".
    // Raises VXNSColor::Errors when the plain colour has no such text; a
    // variant without one is left out.
    JSONObject encode() const;

    std::string className() const override { return "VXColor"; }

private:
    std::string name_;
    platform::ColorPtr color_;
    std::weak_ptr<VXColorPalette> colorPalette_;
    platform::ColorPtr lightColor_;
    platform::ColorPtr darkColor_;
    std::optional<std::string> terminalMapping_;
};

using VXColorPtr = std::shared_ptr<VXColor>;

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXColor::Errors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXColor.Errors";
    static std::string_view description(VXColor::Errors error);
};
