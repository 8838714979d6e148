#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/core/VXUITheme.h>

// The window the user is looking at: the key window when it is visible,
// else the frontmost visible window, else the main window when it is
// visible; when that window shows sheets, its first sheet. Nothing when no
// window is visible.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::Window> vx_frontmostWindow(const platform::Application& application);

// Whether the application's effective appearance is dark.
ORVEXSDKKIT_EXPORT bool vx_hasDarkEffectiveAppearance(const platform::Application& application);

// Force the application into dark or light, or let it follow the system again.
ORVEXSDKKIT_EXPORT void vx_setDarkAppearance(platform::Application& application);
ORVEXSDKKIT_EXPORT void vx_setLightAppearance(platform::Application& application);
ORVEXSDKKIT_EXPORT void vx_setAutomaticAppearance(platform::Application& application);

// Dark or light as the application looks now; never automatic.
ORVEXSDKKIT_EXPORT VXUITheme vx_effectiveUITheme(const platform::Application& application);
// Automatic, dark or light, through the three members above (sent by their
// selectors, so an application that answers them itself is honoured). A
// raw value outside the three leaves the appearance as it is.
ORVEXSDKKIT_EXPORT void vx_setUITheme(platform::Application& application, VXUITheme theme);
