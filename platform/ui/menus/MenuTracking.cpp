// Menu tracking: popping a menu up is a modal run that the scripted user answers.
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>

#include <algorithm>
#include <utility>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// Searches depth first in menu order, so an item's own title is tried before the titles in its
// submenu, and the first match wins. A hidden or disabled item is skipped together with its whole
// submenu, since the user could not open it.
std::shared_ptr<MenuItem> enabledItemTitled(const Menu& menu, const std::string& title) {
    for (const auto& item : menu.items()) {
        if (item->isHidden() || !item->isEnabled()) continue;
        if (item->title() == title) return item;
        if (auto submenu = item->submenu())
            if (auto found = enabledItemTitled(*submenu, title)) return found;
    }
    return nullptr;
}

// Main thread only, as menus are.
std::vector<std::weak_ptr<Menu>>& trackedMenus() {
    // Allocated once and never destroyed, so a menu that closes while the program exits still
    // finds a live list.
    static auto& menus = *new std::vector<std::weak_ptr<Menu>>;
    return menus;
}

constexpr double titleRowHeight = 22;
constexpr double separatorRowHeight = 11;
constexpr double minimumMenuWidth = 180;
constexpr double titleInset = 22;  // room for the check mark at the left

struct MenuRow {
    std::shared_ptr<MenuItem> item;
    Rect frame;  // top down
};

using TitleWidths = std::unordered_map<const MenuItem*, std::pair<std::string, double>>;

// The visible items one under the other, as wide as the widest of them.
// Titles are measured once while the menu is open: a search hides and shows
// every item, and each change arranges the menu again.
std::vector<MenuRow> menuRows(const Menu& menu, const Font& font, TitleWidths& widths) {
    // The width takes a pass of its own, because every row's frame carries the width of the widest
    // item and that is known only after all of them have been seen.
    double width = minimumMenuWidth;
    for (const auto& item : menu.items()) {
        if (item->isHidden()) continue;
        if (auto view = item->view()) {
            width = std::max(width, view->frame().width());
        } else if (!item->isSeparatorItem()) {
            // The key is a bare address that another item may come to use, so the entry also keeps
            // the title it was measured for. A new entry has width 0, which forces a measurement
            // even when the title is empty. The stored width includes both insets: a title 150
            // wide is kept as 194 and widens the menu beyond its minimum of 180.
            auto& known = widths[item.get()];
            if (known.first != item->title() || known.second == 0) {
                known = {item->title(), boundingRectWithSize(item->title(), font, {1e9, 1e9}).width() + 2 * titleInset};
            }
            width = std::max(width, known.second);
        }
    }
    std::vector<MenuRow> rows;
    // Each row starts where the one before ended: title, separator, title gives tops at 0, 22 and
    // 33 and a total height of 55.
    double y = 0;
    for (const auto& item : menu.items()) {
        if (item->isHidden()) continue;
        double height = titleRowHeight;
        if (auto view = item->view()) {
            height = view->frame().height();
        } else if (item->isSeparatorItem()) {
            height = separatorRowHeight;
        }
        rows.push_back({item, {0, y, width, height}});
        y += height;
    }
    return rows;
}

// Draws the rows that have no view of their own; the item views draw
// themselves as its subviews.
class MenuContentView final : public View {
public:
    // The menu is held weakly because it owns the window that owns this view; a strong pointer
    // would close the circle and keep all three alive.
    MenuContentView(const std::shared_ptr<Menu>& menu, Rect frame) : View(frame), menu_(menu) {}
    // Row frames count y downwards from the top, so drawing and hit testing can use them as they
    // are only in a flipped view.
    bool isFlipped() const override { return true; }
    bool acceptsFirstMouse(const Event*) const override { return true; }

    // A person's click on a row of the open menu chooses its item.
    void mouseUp(const Event& event) override {
        // The rows are worked out again for each click, so the click is matched against the items
        // as they are now. A click on a separator, a disabled item or an item with its own view
        // chooses nothing and leaves the menu open.
        auto menu = menu_.lock();
        if (!menu || !menu->isTracking()) return;
        const Point point = convertPointFromView(event.locationInWindow(), nullptr);
        const FontPtr font = menu->font() ? menu->font() : Font::menuFont(0);
        for (const auto& row : menuRows(*menu, *font, widths_))
            if (row.frame.contains(point) && !row.item->view() && !row.item->isSeparatorItem() &&
                row.item->isEnabled()) {
                // This only records the answer. The wait loop in track() sees it and ends the
                // tracking, after this event handler has returned.
                menu->personChoosesItem(row.item);
                return;
            }
    }

    void draw(Rect, GraphicsContext&) override {
        auto menu = menu_.lock();
        if (!menu) return;
        const FontPtr font = menu->font() ? menu->font() : Font::menuFont(0);
        const auto highlighted = menu->highlightedItem();
        // The colours are looked up inside this call so that they resolve for the view's own
        // appearance, light or dark.
        Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
            drawing::fillRect(bounds(), *Color::windowBackground());
            for (const auto& row : menuRows(*menu, *font, widths_)) {
                if (row.item->view()) continue;
                if (row.item->isSeparatorItem()) {
                    const double y = row.frame.midY();
                    drawing::fillRect({row.frame.minX() + 10, y, row.frame.width() - 20, 1}, *Color::separator());
                    continue;
                }
                const bool lit = row.item == highlighted;
                if (lit) drawing::fillRect(row.frame.insetBy(5, 1), *Color::selectedContentBackground());
                // The highlight comes first, so a highlighted row is white on the selection colour
                // whether or not it is enabled.
                const Color& color = lit                     ? *Color::white()
                                     : row.item->isEnabled() ? *Color::label()
                                                             : *Color::tertiaryLabel();
                // Centres one line of text, taking its height as 1.2 times the point size: at 13
                // points that is 15.6, so the text starts 3.2 below the top of a 22 high row.
                const double top = row.frame.minY() + (row.frame.height() - font->pointSize() * 1.2) / 2;
                // Only the on state gets a mark; mixed is drawn like off.
                if (row.item->state() == MenuItem::State::on)
                    drawing::drawText("\u2713", *font, color, {row.frame.minX() + 6, top, 14, row.frame.height()}, true,
                                      false);
                drawing::drawText(
                    row.item->title(), *font, color,
                    {row.frame.minX() + titleInset, top, row.frame.width() - 2 * titleInset, row.frame.height()}, true,
                    false);
            }
        });
    }
    std::string className() const override { return "MenuContentView"; }

private:
    std::weak_ptr<Menu> menu_;
    TitleWidths widths_;
};

}  // namespace

// The window starts one title row high and at the minimum width. arrangeTrackingWindow() then
// gives it its real size before it is ordered front, so it never shows at the provisional one.
void Menu::openTrackingWindow() {
    auto self = std::static_pointer_cast<Menu>(shared_from_this());
    trackingWindow_ = create<Window>(Rect{0, 0, minimumMenuWidth, titleRowHeight}, Window::borderless);
    trackingWindow_->setTitle(title_);
    trackingWindow_->setContentView(std::make_shared<MenuContentView>(self, trackingWindow_->frame()));
    // Below the view it pops up from, on screen.
    if (lastPopUp_) {
        if (auto view = lastPopUp_->view.lock()) {
            // The conversion to no view yields window coordinates; adding the origin of the view's
            // window turns them into screen coordinates, which the menu's window needs.
            Rect anchor = view->convertRectToView(view->bounds(), nullptr);
            if (auto window = view->window()) anchor = anchor.offsetBy(window->frame().minX(), window->frame().minY());
            trackingWindow_->setFrameOrigin({anchor.minX(), anchor.minY()});
        }
    }
    arrangeTrackingWindow();
    trackingWindow_->orderFront();
}

// Brings the open window in line with the current items. Without a window it does nothing, so it
// may be called whether or not the menu is open.
void Menu::arrangeTrackingWindow() {
    if (!trackingWindow_) return;
    auto content = trackingWindow_->contentView();
    const FontPtr font = font_ ? font_ : Font::menuFont(0);
    const auto rows = menuRows(*this, *font, trackingTitleWidths_);
    // Views of items that are gone or hidden leave the window.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(content->subviews())) {
        const bool shown = std::any_of(rows.begin(), rows.end(),
                                       [&](const MenuRow& row) { return row.item->view() == subview; });
        if (!shown) subview->removeFromSuperviewWithoutNeedingDisplay();
    }
    double height = 0;
    for (const auto& row : rows) height = std::max(height, row.frame.maxY());
    const Rect old = trackingWindow_->frame();
    const double width = rows.empty() ? minimumMenuWidth : rows.front().frame.width();
    // The top edge stays where it was.
    trackingWindow_->setFrame({{old.minX(), old.maxY() - height}, {width, height}});
    for (const auto& row : rows) {
        auto view = row.item->view();
        if (!view) continue;
        // A view that is already in the window is only moved, not added again, so it stays
        // attached while other rows come and go around it.
        view->setFrameOrigin(row.frame.origin);
        if (view->superview() != content) content->addSubview(view);
    }
    content->setNeedsDisplay(true);
}

// Can be called repeatedly: the window is moved out of the member first, so a later call, or one
// made while the views are being removed, finds nothing to close. The measured widths go too,
// because their keys are addresses that must not outlast this opening.
void Menu::closeTrackingWindow() {
    auto window = std::move(trackingWindow_);
    trackingTitleWidths_.clear();
    if (!window) return;
    // The views belong to their items, so they are detached here and can be placed in a new window
    // the next time the menu opens.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(window->contentView()->subviews()))
        subview->removeFromSuperviewWithoutNeedingDisplay();
    window->orderOut();
}

// Runs the menu from opening to answer and returns the chosen item, or null when it was dismissed
// or cancelled. The delegate is called first, so the window is built from the items it leaves
// behind.
std::shared_ptr<MenuItem> Menu::track(PopUp popUp) {
    auto self = std::static_pointer_cast<Menu>(shared_from_this());
    if (auto delegate = this->delegate()) delegate->menuNeedsUpdate(*this);
    lastPopUp_ = std::move(popUp);
    tracking_ = true;
    trackingCancelled_ = false;
    auto& center = NotificationCenter::defaultCenter();
    center.post(didBeginTrackingNotification, self);
    // Someone who heard of the tracking may have closed the menu already.
    if (trackingCancelled_) return nullptr;
    const std::string run = "the tracking of the menu \"" + title_ + "\"";
    openTrackingWindow();
    trackedMenus().push_back(self);
    // Its destructor runs on every way out below, so the window is closed and the menu leaves the
    // list even after a cancel or an exception. It uses the menu by reference, which holds because
    // self was declared earlier and is therefore released later.
    struct CloseWindow {
        Menu& menu;
        ~CloseWindow() {
            menu.closeTrackingWindow();
            std::erase_if(trackedMenus(), [this](const std::weak_ptr<Menu>& entry) {
                auto tracked = entry.lock();
                return !tracked || tracked.get() == &menu;
            });
        }
    } closeWindow{*this};
    if (auto application = Application::shared(); application->waitsForLiveUser()) {
        // A person at the display answers in the open menu.
        personAnswered_ = false;
        // The answered flag stays set after a run, so without the reset above the loop would end
        // at once, with nothing chosen.
        personChoice_.reset();
        while (tracking_ && !trackingCancelled_ && !personAnswered_) application->liveUser()->waitForInput();
        // A cancel has already closed the window and posted the end notification; going on to
        // finishTracking() would post it a second time.
        if (trackingCancelled_ || !tracking_) return nullptr;
        // Taking the choice out of the member keeps the menu from holding the item after the run.
        // Null here means dismissed.
        return finishTracking(std::exchange(personChoice_, nullptr));
    }
    auto answer = Application::shared()->user().next<MenuTrackingAnswer>(run);
    if (answer.whileOpen) {
        answer.whileOpen(*this);
        if (trackingCancelled_) return nullptr;
    }
    std::shared_ptr<MenuItem> chosen;
    // The title is looked up after the steps have run, so an item they hid or disabled cannot be
    // chosen. Without a title the choice stays null and the menu is dismissed.
    if (answer.itemTitle) {
        chosen = enabledItemTitled(*this, *answer.itemTitle);
        if (!chosen)
            fatal("The scripted user cannot choose \"" + *answer.itemTitle + "\" in " + run + ": no such enabled item");
        highlightedItem_ = chosen;
    }
    return finishTracking(chosen);
}

// The order matters: the state is settled and the window closed before the notification, and the
// action goes last. Observers can thus already read lastChosenItem(), and the action finds the
// menu closed and may pop it up again.
std::shared_ptr<MenuItem> Menu::finishTracking(const std::shared_ptr<MenuItem>& chosen) {
    tracking_ = false;
    highlightedItem_.reset();
    lastChosenItem_ = chosen;
    closeTrackingWindow();
    NotificationCenter::defaultCenter().post(didEndTrackingNotification, shared_from_this());
    if (chosen) chosen->performAction();
    return chosen;
}

// A menu stays listed until its track() returns, which includes the time its chosen action runs,
// so the tracking flag is checked as well. Nested menus are appended later, which puts the
// outermost first.
std::vector<std::shared_ptr<Menu>> Menu::menusBeingTracked() {
    std::vector<std::shared_ptr<Menu>> menus;
    for (const auto& entry : trackedMenus())
        if (auto menu = entry.lock(); menu && menu->isTracking()) menus.push_back(std::move(menu));
    return menus;
}

void Menu::personChoosesItem(const std::shared_ptr<MenuItem>& item) {
    if (!tracking_) return;
    personAnswered_ = true;
    personChoice_ = item;
}

// Does the closing part of finishTracking() without a choice or an action, and leaves a flag that
// makes the waiting track() return null. The tracking flag is cleared first, so an observer that
// cancels again changes nothing and posts nothing.
void Menu::cancelTrackingWithoutAnimation() {
    if (!tracking_) return;
    tracking_ = false;
    trackingCancelled_ = true;
    highlightedItem_.reset();
    lastChosenItem_.reset();
    closeTrackingWindow();
    NotificationCenter::defaultCenter().post(didEndTrackingNotification, shared_from_this());
}

void Menu::popUpContextMenu(const std::shared_ptr<Menu>& menu, const EventPtr& event, const std::shared_ptr<View>& view,
                            const FontPtr& font) {
    if (!menu) return;
    menu->track({PopUp::Kind::contextMenu, event, view, font, nullptr, event ? event->locationInWindow() : Point{}});
}

// False covers both a dismissed and a cancelled menu.
bool Menu::popUpMenuPositioningItem(const std::shared_ptr<MenuItem>& item, Point location,
                                    const std::shared_ptr<View>& view) {
    return track({PopUp::Kind::positioned, nullptr, view, nullptr, item, location}) != nullptr;
}

}  // namespace platform
