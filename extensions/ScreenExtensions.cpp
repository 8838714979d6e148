/*
 * Answers questions about one screen, such as its number and frames, and picks screens out of the
 * current list. The pickers by position or height share chosen, which takes a key function and a
 * direction. The picker by top position and the lookup by number go through sendOrFallback, with
 * the function here as the closure. The list is fetched anew on a call, not kept.
 */
#include <OrvexSDKKit/extensions/ScreenExtensions.h>

#include <algorithm>
#include <functional>
#include <set>

#include <OrvexSDKKit/extensions/detail/SelectorDispatch.h>
#include <OrvexSDKKit/platform/values/Number.h>

using extensions::detail::sendOrFallback;
using platform::Rect;
using platform::Screen;
using platform::ScreenPtr;

std::uint32_t vx_screenNumber(const Screen& screen) {
    const auto& description = screen.deviceDescription();
    auto found = description.find(Screen::screenNumberKey);
    if (found == description.end()) return 0;
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* number = std::any_cast<platform::Number>(&found->second);
    return number ? number->uint32Value() : 0;
}

std::string vx_screenName(const Screen& screen) { return screen.localizedName(); }

Rect vx_safeFrame(const Screen& screen) {
    const Rect frame = screen.frame();
    const auto insets = screen.safeAreaInsets();
    // The origin is the lower left corner, so the bottom inset moves it up while the top inset
    // just shortens the height. A frame at y 0, 1000 high, with insets of 32 at the top and 10 at
    // the bottom gives y 10 and height 958.
    return {frame.minX() + insets.left, frame.minY() + insets.bottom, frame.width() - insets.left - insets.right,
            frame.height() - insets.top - insets.bottom};
}

Rect vx_topLeftFrame(const Screen& screen) {
    const auto screens = Screen::screens();
    auto found = std::find_if(screens.begin(), screens.end(),
                              [&](const ScreenPtr& entry) { return entry->isEqual(screen); });
    if (found == screens.end()) return {};
    if (found == screens.begin()) return screen.frame();
    const double primaryHeight = screens.empty() ? 0 : screens.front()->frame().height();
    const Rect frame = screen.frame();
    const Rect visible = screen.visibleFrame();
    // Flips the visible top edge against the primary height: with a primary 1000 high and a
    // visible area from y 100 to 900, y becomes 100.
    return {frame.minX(), primaryHeight - (visible.minY() + visible.height()), frame.width(), frame.height()};
}

namespace VXNSScreen {

namespace {

// The screen with the smallest or the greatest key, the earlier one on a tie.
ScreenPtr chosen(const std::function<double(Screen&)>& key, bool smallest) {
    ScreenPtr best;
    double bestKey = 0;
    for (const auto& screen : Screen::screens()) {
        const double value = key(*screen);
        // Until a screen is held, bestKey means nothing, so the first one is taken whatever its
        // key.
        if (!best || (smallest ? value < bestKey : value > bestKey)) {
            best = screen;
            bestKey = value;
        }
    }
    return best;
}

}  // namespace

bool vx_allScreensHaveSameBackingScaleFactor() {
    std::set<double> factors;
    for (const auto& screen : Screen::screens()) factors.insert(screen->backingScaleFactor());
    return factors.size() == 1;
}

Rect vx_frameOfAllScreens() {
    auto main = Screen::mainScreen();
    Rect frame = main ? main->frame() : Rect{};
    for (const auto& screen : Screen::screens()) frame = frame.unionWith(screen->frame());
    return frame;
}

ScreenPtr vx_leftMostScreen() {
    return chosen([](Screen& screen) { return screen.frame().minX(); }, true);
}

ScreenPtr vx_screenAtTopPosition() {
    return chosen(
        [](Screen& screen) {
            return sendOrFallback<Rect>(screen, "vx_topLeftFrame", {}, [&] { return vx_topLeftFrame(screen); }).minY();
        },
        true);
}

ScreenPtr vx_highestScreen() {
    return chosen([](Screen& screen) { return screen.frame().height(); }, false);
}

ScreenPtr vx_lowestScreen() {
    return chosen([](Screen& screen) { return screen.frame().height(); }, true);
}

ScreenPtr vx_screenWithDisplayID(std::uint32_t displayID) {
    for (const auto& screen : Screen::screens()) {
        // vx_screenNumber gives 0 for a missing number, so looking up 0 can find a screen without
        // one.
        auto number = sendOrFallback<std::uint32_t>(*screen, "vx_screenNumber", {},
                                                    [&] { return vx_screenNumber(*screen); });
        if (number == displayID) return screen;
    }
    return nullptr;
}

}  // namespace VXNSScreen
