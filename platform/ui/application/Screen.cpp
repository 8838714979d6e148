/*
 * Keeps the process-wide list of displays and picks the main one from where the key window lies.
 * setScreens replaces the list and registers a provider that looks up the main screen's scale anew
 * at each call, so it follows the key window.
 */
#include <OrvexSDKKit/platform/ui/application/Screen.h>

#include <mutex>

#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

struct ScreenList {
    std::mutex mutex;
    std::vector<ScreenPtr> screens;
};

ScreenList& screenList() {
    static auto& list = *new ScreenList;
    return list;
}

}  // namespace

Screen::Screen(Rect frame, Rect visibleFrame, double backingScaleFactor, std::string localizedName,
               std::map<std::string, std::any> deviceDescription, EdgeInsets safeAreaInsets)
    : frame_(frame),
      visibleFrame_(visibleFrame),
      backingScaleFactor_(backingScaleFactor),
      localizedName_(std::move(localizedName)),
      deviceDescription_(std::move(deviceDescription)),
      safeAreaInsets_(safeAreaInsets) {}

std::vector<ScreenPtr> Screen::screens() {
    auto& list = screenList();
    std::lock_guard lock(list.mutex);
    // Returns a copy, so callers go through the screens without holding the lock.
    return list.screens;
}

void Screen::setScreens(std::vector<ScreenPtr> screens) {
    {
        // The lock ends with this block, because the provider set below reaches screens(), which
        // locks the same non-recursive mutex.
        auto& list = screenList();
        std::lock_guard lock(list.mutex);
        list.screens = std::move(screens);
    }
    setMainScreenBackingScaleFactorProvider([]() -> std::optional<double> {
        auto main = mainScreen();
        if (!main) return std::nullopt;
        return main->backingScaleFactor();
    });
}

ScreenPtr Screen::mainScreen() {
    auto all = screens();
    if (all.empty()) return nullptr;
    auto key = Application::shared()->keyWindow();
    if (!key) return all.front();
    ScreenPtr best = all.front();
    double bestArea = 0;
    for (const auto& screen : all) {
        Rect shared = screen->frame().intersection(key->frame());
        double area = shared.width() * shared.height();
        // With 300 by 600 of the key window on the first screen and 500 by 600 on the second,
        // 300000 beats 180000 and the second wins. A tie keeps the earlier screen; no overlap
        // keeps the first.
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

}  // namespace platform
