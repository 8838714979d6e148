/*
 * Lays out, draws and hit-tests a row of dots from one table. setUp gives each dot a tracking area
 * that carries its raw value; crossing its edge makes track() store that value and ask for a
 * redraw. A release over a dot runs the menu item's action, whose receiver can read selectedColor.
 * Tracking, clicks and drawing all take their geometry from dotRect, so they agree on where a dot
 * lies.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerMenuItemView.h>

#include <any>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::Color;
using platform::Rect;
using MenuColor = VXColorPickerMenuItemColor;

namespace {

struct Entry {
    const char* description;
    double left;
};

// Indexed by raw value, so the order must follow the enum. From Red on, the left edges are 19
// apart, a 16 wide dot and a gap of 3; None stands off by a gap of 8. The last dot ends at 158 +
// 16 = 174, inside the recommended width of 192.
constexpr Entry entries[] = {{"None", 20},   {"Red", 44},   {"Orange", 63},  {"Yellow", 82},
                             {"Green", 101}, {"Blue", 120}, {"Purple", 139}, {"Gray", 158}};
constexpr double dotSize = 16;
constexpr double dotY = 8;

// There is no range check, so a number from outside must be checked before it is cast to the enum.
std::size_t indexOf(MenuColor color) { return static_cast<std::size_t>(color); }

// The system colours, looked up once and kept.
const std::array<platform::ColorPtr, 8>& labelColors() {
    // Same order as the table above. The null at index 0 leaves None without a fill, so it shows
    // as a bare ring.
    static const std::array<platform::ColorPtr, 8> colors{nullptr,
                                                          Color::systemRed(),
                                                          Color::systemOrange(),
                                                          Color::systemYellow(),
                                                          Color::systemGreen(),
                                                          Color::systemBlue(),
                                                          Color::systemPurple(),
                                                          Color::systemGray()};
    return colors;
}

}  // namespace

const std::array<MenuColor, 8>& VXColorPickerMenuItemColorAllCases() {
    static constexpr std::array<MenuColor, 8> cases{MenuColor::none,   MenuColor::red,   MenuColor::orange,
                                                    MenuColor::yellow, MenuColor::green, MenuColor::blue,
                                                    MenuColor::purple, MenuColor::gray};
    return cases;
}

std::string VXColorPickerMenuItemColorDescription(MenuColor color) { return entries[indexOf(color)].description; }

MenuColor VXColorPickerMenuItemColorFromRawValue(std::int64_t raw) {
    return raw >= 0 && raw <= 7 ? static_cast<MenuColor>(raw) : MenuColor::none;
}

VXColorPickerMenuItemView::VXColorPickerMenuItemView(Rect frame) : View(frame) {}

void VXColorPickerMenuItemView::setUp() {
    View::setUp();
    using Area = platform::TrackingArea;
    auto self = std::static_pointer_cast<platform::Responder>(shared_from_this());
    for (auto color : VXColorPickerMenuItemColorAllCases()) {
        // The value is stored as std::int64_t because track() asks any_cast for exactly that type;
        // another integer type would not be found.
        addTrackingArea(std::make_shared<Area>(
            dotRect(color),
            Area::mouseEnteredAndExited | Area::activeInActiveApp | Area::activeAlways | Area::enabledDuringMouseDrag,
            self, Area::UserInfo{{trackerKey, std::any(static_cast<std::int64_t>(color))}}));
    }
}

Rect VXColorPickerMenuItemView::dotRect(MenuColor color) {
    return {entries[indexOf(color)].left, dotY, dotSize, dotSize};
}

platform::ColorPtr VXColorPickerMenuItemView::nsColorForColor(MenuColor color) const {
    return labelColors()[indexOf(color)];
}

void VXColorPickerMenuItemView::track(const platform::Event& event, bool entered) {
    if (auto area = event.trackingArea()) {
        auto found = area->userInfo().find(trackerKey);
        // The pointer form of any_cast gives null on a wrong type instead of throwing. A missing
        // or out-of-range value keeps the old colour, while the hover flag and the redraw still
        // follow.
        if (found != area->userInfo().end())
            if (auto raw = std::any_cast<std::int64_t>(&found->second); raw && *raw >= 0 && *raw <= 7)
                selectedColor_ = static_cast<MenuColor>(*raw);
    }
    trackingEntered_ = entered;
    setNeedsDisplay(true);
}

void VXColorPickerMenuItemView::mouseEntered(const platform::Event& event) { track(event, true); }

void VXColorPickerMenuItemView::mouseExited(const platform::Event& event) { track(event, false); }

void VXColorPickerMenuItemView::mouseUp(const platform::Event&) {
    auto window = this->window();
    if (!window) return;
    const auto point = convertPointFromView(window->mouseLocationOutsideOfEventStream(), nullptr);
    for (auto color : VXColorPickerMenuItemColorAllCases()) {
        // The dots do not overlap, so at most one holds the point. A release in a gap does nothing
        // and leaves the menu open.
        if (!dotRect(color).contains(point)) continue;
        auto item = enclosingMenuItem();
        auto target = item ? item->target() : nullptr;
        if (!target) return;
        if (item->action().empty()) return;
        // A target that does not respond is skipped, yet the menu still closes. With no target or
        // an empty action, the returns above leave it open.
        if (target->respondsTo(item->action()))
            target->perform(item->action(), {std::static_pointer_cast<platform::Object>(item)});
        if (auto menu = item->menu()) menu->cancelTracking();
        trackingEntered_ = false;
        setNeedsDisplay(true);
        return;
    }
}

void VXColorPickerMenuItemView::rightMouseUp(const platform::Event& event) { mouseUp(event); }

void VXColorPickerMenuItemView::draw(Rect, platform::GraphicsContext& context) {
    auto appearance = effectiveAppearance();
    const auto base = appearance && vx_isDark(*appearance) ? Color::white() : Color::black();
    const auto ring = base->withAlphaComponent(0.2);
    const auto outline = base->withAlphaComponent(0.1);
    auto delegate = this->delegate();
    // Without a delegate the raw value is 0, so None gets the mark.
    const auto current = VXColorPickerMenuItemColorFromRawValue(
        delegate ? delegate->selectedColorOfColorPickerMenuItemView(*this) : 0);
    for (auto color : VXColorPickerMenuItemColorAllCases()) {
        const Rect square = dotRect(color);
        const bool hovered = trackingEntered_ && color == selectedColor_;
        // A hovered dot fills its 16 wide square; at rest it is inset by 1 on each side, to 14.
        const Rect dot = hovered ? square : square.insetBy(1, 1);
        if (auto fill = nsColorForColor(color); fill && context.setFillColor(*fill))
            context.fill(platform::BezierPath::ovalInRect(dot));
        // Two nested ovals under the even-odd rule fill only the band between them, a ring 1 wide.
        auto edge = platform::BezierPath::ovalInRect(dot);
        edge.append(platform::BezierPath::ovalInRect(dot.insetBy(1, 1)));
        edge.setWindingRule(platform::WindingRule::evenOdd);
        if (context.setFillColor(*ring)) context.fill(edge);
        if (color == current) {
            // Taken from the square, not the dot, so the mark stays 16 - 2 * 5 = 6 wide when
            // hovering enlarges the dot.
            auto mark = platform::BezierPath::ovalInRect(square.insetBy(5, 5));
            if (context.setFillColor(*Color::white())) context.fill(mark);
            if (context.setStrokeColor(*outline)) context.stroke(mark, 1);
        }
    }
}
