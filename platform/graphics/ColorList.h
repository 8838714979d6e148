#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

namespace platform {

class ColorList;
using ColorListPtr = std::shared_ptr<ColorList>;

// A named, ordered set of colours under text keys, as the system's colour
// panel offers them.
class ORVEXSDKKIT_EXPORT ColorList : public Object {
public:
    explicit ColorList(std::optional<std::string> name = std::nullopt) : name_(std::move(name)) {}

    // The lists the system offers, in its order: "Apple" (the fixed colours
    // by their English names) and "System" (the dynamic system colours by
    // their catalogue names). Fresh objects on every call.
    static std::vector<ColorListPtr> availableColorLists();

    const std::optional<std::string>& name() const { return name_; }
    // Keys in the order they were first set.
    std::vector<std::string> allKeys() const;
    // Nothing for an unknown key.
    ColorPtr colorWithKey(const std::string& key) const;
    // Replaces the colour of a known key in place, or adds the key at the end.
    void setColor(ColorPtr color, const std::string& key);

    std::string className() const override { return "ColorList"; }

private:
    std::optional<std::string> name_;
    std::vector<std::pair<std::string, ColorPtr>> entries_;
};

}  // namespace platform
