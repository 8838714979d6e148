#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/palettes/VXColor.h>

namespace palettes::detail {

// The colour of a hexadecimal text, or nothing when it is no such text.
inline platform::ColorPtr colorOrNothing(const std::string& text) {
    try {
        return vx_colorWithHexString(text);
    } catch (const platform::ErrorException&) {
        return nullptr;
    }
}

// The colour of one colour object of a palette file, whose string members
// `member(key)` gives (null when there is none), so that a colour is read
// alike from a dictionary and from the document itself. Raises
// VXColor::Errors for a missing or empty name or colour.
template <class Member>
std::shared_ptr<VXColor> colorWithMembers(Member member) {
    auto nonEmpty = [&member](const char* key) -> const std::string* {
        const std::string* text = member(key);
        return text && !text->empty() ? text : nullptr;
    };
    const std::string* name = nonEmpty("name");
    if (!name) platform::raise(VXColor::Errors::invalidJSONName);
    const std::string* text = nonEmpty("color");
    if (!text) platform::raise(VXColor::Errors::invalidJSONColor);
    auto plain = colorOrNothing(*text);
    if (!plain) platform::raise(VXColor::Errors::invalidJSONColor);

    auto color = std::make_shared<VXColor>(*name, std::move(plain));
    if (const std::string* light = nonEmpty("lightColor")) color->setLightColor(colorOrNothing(*light));
    if (const std::string* dark = nonEmpty("darkColor")) color->setDarkColor(colorOrNothing(*dark));
    if (const std::string* mapping = nonEmpty("terminalMapping")) color->setTerminalMapping(*mapping);
    return color;
}

}  // namespace palettes::detail
