/*
 * Resolves a named colour to the value to paint and turns it back into the text members of a
 * palette file. The plain colour is set once by the constructors and is the fallback of both
 * look-ups, while the variants may be null at any time. The methods read variants, mapping and
 * palette through the virtual getters, so a subclass that overrides one changes their results too.
 * The palette owns its colours and is linked back weakly, which avoids an ownership cycle.
 */
#include <OrvexSDKKit/palettes/VXColor.h>

#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/palettes/detail/ColorMembers.h>
#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

// The palette file stores colours without alpha.
std::optional<std::string> hexOrNothing(const platform::ColorPtr& color) {
    // Turns a failed conversion into an empty result, so that encode can drop a variant instead of
    // failing as a whole.
    try {
        return vx_hexString(*color, false);
    } catch (const platform::ErrorException&) {
        return std::nullopt;
    }
}

}  // namespace

VXColor::VXColor(std::string name, platform::ColorPtr color) : name_(std::move(name)), color_(std::move(color)) {
    // The other methods rely on this check: encode dereferences color_ untested, and the look-ups
    // return it as a last resort that is never null.
    if (!color_) platform::fatal("VXColor \"" + name_ + "\" was created without a color");
}

VXColor::VXColor(std::string name, std::string terminalMapping, platform::ColorPtr color)
    : VXColor(std::move(name), std::move(color)) {
    terminalMapping_ = std::move(terminalMapping);
}

std::shared_ptr<VXColor> VXColor::withJSONObject(const std::map<std::string, std::string>& object) {
    return palettes::detail::colorWithMembers([&object](const char* key) -> const std::string* {
        auto found = object.find(key);
        return found == object.end() ? nullptr : &found->second;
    });
}

// A palette that has been destroyed counts as none: "Red" then gives ".Red".
std::string VXColor::fullName() const {
    auto palette = colorPalette();
    return (palette ? palette->name() : std::string()) + "." + name_;
}

std::shared_ptr<VXColorPalette> VXColor::colorPalette() const { return colorPalette_.lock(); }
void VXColor::setColorPalette(const std::shared_ptr<VXColorPalette>& palette) { colorPalette_ = palette; }
platform::ColorPtr VXColor::lightColor() const { return lightColor_; }
void VXColor::setLightColor(platform::ColorPtr color) { lightColor_ = std::move(color); }
platform::ColorPtr VXColor::darkColor() const { return darkColor_; }
void VXColor::setDarkColor(platform::ColorPtr color) { darkColor_ = std::move(color); }
std::optional<std::string> VXColor::terminalMapping() const { return terminalMapping_; }
void VXColor::setTerminalMapping(std::optional<std::string> mapping) { terminalMapping_ = std::move(mapping); }

// Unlike colorForAppearance, a missing dark variant does not lead to the light one: with only a
// light variant set, the dark context gives the plain colour, a dark appearance the light variant.
platform::ColorPtr VXColor::colorForContext(VXColorContext context) const {
    platform::ColorPtr variant;
    if (context == VXColorContext::light) variant = lightColor();
    if (context == VXColorContext::dark) variant = darkColor();
    return variant ? variant : color_;
}

platform::ColorPtr VXColor::colorForAppearance(const platform::Appearance& appearance) const {
    if (appearance.isDark()) {
        if (auto dark = darkColor()) return dark;
    }
    if (auto light = lightColor()) return light;
    return color_;
}

bool VXColor::containsColor(const platform::ColorPtr& color) const {
    if (!color) return false;
    for (const auto& candidate : {color_, darkColor(), lightColor()}) {
        if (candidate && color->isEqual(*candidate)) return true;
    }
    return false;
}

VXColor::JSONObject VXColor::encode() const {
    JSONObject object{{"name", name_}};
    if (auto mapping = terminalMapping()) object.emplace_back("terminalMapping", *mapping);
    // Converted without hexOrNothing on purpose: the plain colour is required on reading, so a
    // failure here has to reach the caller.
    object.emplace_back("color", vx_hexString(*color_, false));
    for (auto [key, variant] : {std::pair{"lightColor", lightColor()}, std::pair{"darkColor", darkColor()}}) {
        if (!variant) continue;
        if (auto text = hexOrNothing(variant)) object.emplace_back(key, *text);
    }
    return object;
}

std::string_view platform::ErrorEnumInfo<VXColor::Errors>::description(VXColor::Errors error) {
    switch (error) {
        case VXColor::Errors::invalidJSONName:
            return "Failed to parse JSON as the required key \"name\" was either not found, empty or not in the "
                   "expected format.";
        case VXColor::Errors::invalidJSONColor:
            return "Failed to parse JSON as the required key \"color\" was either not found, empty or not in the "
                   "expected format.";
    }
    return {};
}
