#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class Appearance;
using AppearancePtr = std::shared_ptr<Appearance>;

// A named look (light, dark and their vibrant and high-contrast variants).
// Dynamic colours resolve against an appearance; views and the application
// carry one.
class ORVEXSDKKIT_EXPORT Appearance : public Object {
public:
    static constexpr const char* aqua = "NSAppearanceNameAqua";
    static constexpr const char* darkAqua = "NSAppearanceNameDarkAqua";
    static constexpr const char* vibrantLight = "NSAppearanceNameVibrantLight";
    static constexpr const char* vibrantDark = "NSAppearanceNameVibrantDark";
    static constexpr const char* accessibilityHighContrastAqua = "NSAppearanceNameAccessibilityHighContrastAqua";
    static constexpr const char* accessibilityHighContrastDarkAqua =
        "NSAppearanceNameAccessibilityHighContrastDarkAqua";
    static constexpr const char* accessibilityHighContrastVibrantLight =
        "NSAppearanceNameAccessibilityHighContrastVibrantLight";
    static constexpr const char* accessibilityHighContrastVibrantDark =
        "NSAppearanceNameAccessibilityHighContrastVibrantDark";

    // An appearance of the given name that falls back to the listed names, in
    // order, when asked for a best match. The standard appearances come from
    // named(); this form makes custom ones.
    Appearance(std::string name, std::vector<std::string> fallbacks = {});

    // The shared instance of a standard appearance; nothing for other names.
    static AppearancePtr named(const std::string& name);

    const std::string& name() const { return name_; }

    // The first name of this appearance's own name and then its fallbacks
    // that occurs among the given names; nothing when none does.
    std::optional<std::string> bestMatch(const std::vector<std::string>& names) const;
    // True when the best match between light and dark is dark.
    bool isDark() const;

    // The appearance that drawing and colour resolution on this thread use:
    // the one installed by performAsCurrentDrawing, else the one the default
    // provider gives (the application sets it; plain light until then).
    static AppearancePtr currentDrawing();
    // Runs `work` with `appearance` as this thread's drawing appearance and
    // restores the previous one afterwards, also when `work` throws.
    static void performAsCurrentDrawing(const AppearancePtr& appearance, const std::function<void()>& work);
    // Where the drawing appearance comes from when none is installed; an
    // empty function restores plain light. Gives the provider it replaces,
    // so that a caller can put it back.
    static std::function<AppearancePtr()> setDefaultDrawingProvider(std::function<AppearancePtr()> provider);

    std::string className() const override { return "Appearance"; }

private:
    std::string name_;
    std::vector<std::string> fallbacks_;
};

}  // namespace platform
