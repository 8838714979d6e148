#pragma once

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "runtime/hostinterfaces/VXUITheme.h"

// The window the user is looking at: the key window when it is visible,
// else the frontmost visible window, else the main window when it is
// visible; when that window shows sheets, its first sheet. Nothing when no
// window is visible.
std::shared_ptr<platform::Window> vx_frontmostWindow(const platform::Application& application);

// Whether the application's effective appearance is dark.
bool vx_hasDarkEffectiveAppearance(const platform::Application& application);

// Force the application into dark or light, or let it follow the system again.
void vx_setDarkAppearance(platform::Application& application);
void vx_setLightAppearance(platform::Application& application);
void vx_setAutomaticAppearance(platform::Application& application);

// Dark or light as the application looks now; never automatic.
VXUITheme vx_effectiveUITheme(const platform::Application& application);
// Automatic, dark or light, through the three members above (sent by their
// selectors, so an application that answers them itself is honoured). A
// raw value outside the three leaves the appearance as it is.
void vx_setUITheme(platform::Application& application, VXUITheme theme);
