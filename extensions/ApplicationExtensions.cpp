/*
 * Finds the window in front and reads or changes an application's light or dark look. Reading asks
 * vx_isDark about the effective appearance, while the setters end in setAppearance. vx_setUITheme
 * sends a selector for the chosen theme and passes the matching setter along as the fallback.
 */
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/extensions/detail/SelectorDispatch.h>

using platform::Appearance;
using platform::Application;
using platform::Window;

std::shared_ptr<Window> vx_frontmostWindow(const Application& application) {
    // The null test must come first, as the key or main window may be absent.
    auto visible = [](const std::shared_ptr<Window>& window) { return window && window->isVisible(); };
    std::shared_ptr<Window> found;
    if (auto key = application.keyWindow(); visible(key)) {
        found = key;
    } else {
        for (const auto& window : application.orderedWindows()) {
            if (visible(window)) {
                found = window;
                break;
            }
        }
        if (!found) {
            if (auto main = application.mainWindow(); visible(main)) found = main;
        }
    }
    // Goes one level down only: sheets of that first sheet are not looked at.
    if (found && !found->sheets().empty()) return found->sheets().front();
    return found;
}

bool vx_hasDarkEffectiveAppearance(const Application& application) {
    return vx_isDark(*application.effectiveAppearance());
}

void vx_setDarkAppearance(Application& application) {
    application.setAppearance(Appearance::named(Appearance::darkAqua));
}

void vx_setLightAppearance(Application& application) { application.setAppearance(Appearance::named(Appearance::aqua)); }

// A null appearance removes the forced one.
void vx_setAutomaticAppearance(Application& application) { application.setAppearance(nullptr); }

// Works from the effective appearance, not the chosen theme, so it still gives dark or light after
// vx_setAutomaticAppearance.
VXUITheme vx_effectiveUITheme(const Application& application) {
    return vx_hasDarkEffectiveAppearance(application) ? VXUITheme::dark : VXUITheme::light;
}

void vx_setUITheme(Application& application, VXUITheme theme) {
    using extensions::detail::sendOrFallback;
    switch (theme) {
        case VXUITheme::automatic:
            sendOrFallback<void>(application, "vx_setAutomaticAppearance", {},
                                 [&] { vx_setAutomaticAppearance(application); });
            break;
        case VXUITheme::dark:
            sendOrFallback<void>(application, "vx_setDarkAppearance", {}, [&] { vx_setDarkAppearance(application); });
            break;
        case VXUITheme::light:
            sendOrFallback<void>(application, "vx_setLightAppearance", {}, [&] { vx_setLightAppearance(application); });
            break;
    }
}
