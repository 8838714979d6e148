/*
 * Connects a search field in a menu to a delegate and to the menu's highlight. Loading the
 * interface file sets the field, and awakeFromNib() then makes the controller the delegate of its
 * view. After that the view's window changes move the focus, text changes start delayed checks,
 * and arrow commands move the highlight. The field, the view's link back and the delegate are
 * weak, so each step checks that its objects still exist.
 */
#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>

#include <OrvexSDKKit/controls/VXControlsArchiveClasses.h>
#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

VXSearchMenuItemViewController::VXSearchMenuItemViewController(VXLocalizerPtr localizer)
    : platform::ViewController(interfaceName, platform::Bundle::framework()), localizer_(std::move(localizer)) {
    // The archive classes and the outlet are registered in the constructor so that both are known
    // before the interface file is loaded.
    vx_registerControlsArchiveClasses();
    platform::InterfaceFile::registerOutlet<platform::SearchField>(*this, "searchField",
                                                                   [this](auto field) { setSearchField(field); });
}

VXSearchMenuItemViewController::~VXSearchMenuItemViewController() {
    delegate_.reset();
    if (auto view = std::dynamic_pointer_cast<VXSearchMenuItemView>(loadedView())) view->setDelegate(nullptr);
}

// Asks isViewLoaded() before view(), so that callers, the destructor among them, do not cause a
// load just by looking.
std::shared_ptr<platform::View> VXSearchMenuItemViewController::loadedView() {
    return isViewLoaded() ? view() : nullptr;
}

std::string VXSearchMenuItemViewController::searchText() const {
    auto field = searchField();
    return field ? field->stringValue() : std::string();
}

void VXSearchMenuItemViewController::awakeFromNib() {
    ViewController::awakeFromNib();
    if (isInitialized_) return;
    // Done here and not in the constructor, because shared_from_this() works only once a
    // shared_ptr owns the controller.
    if (auto view = std::dynamic_pointer_cast<VXSearchMenuItemView>(loadedView()))
        view->setDelegate(std::static_pointer_cast<VXSearchMenuItemViewController>(shared_from_this()));
    const std::string placeholder = localizer_ ? localizer_->localize("Search") : std::string("Search");
    if (auto field = searchField()) {
        field->setWantsLayer(true);
        field->setPlaceholderString(placeholder);
    }
    isInitialized_ = true;
}

void VXSearchMenuItemViewController::viewDidMoveToWindow(platform::View& view) {
    auto own = loadedView();
    // Also ends the call when no view is loaded, as a null pointer never equals the address of the
    // argument.
    if (own.get() != &view) return;
    auto field = searchField();
    if (!field) return;
    // After a move out of a window the field has none, so the focus changes only on the way in.
    if (auto window = field->window()) window->makeFirstResponder(field);
}

void VXSearchMenuItemViewController::controlTextDidChange(platform::TextField&) {
    auto field = searchField();
    if (!field || !field->window()) return;
    // Every change schedules its own check; a check whose text has changed
    // since leaves the report to the later one.
    std::weak_ptr<VXSearchMenuItemViewController> weakSelf = std::static_pointer_cast<VXSearchMenuItemViewController>(
        shared_from_this());
    // With "a" typed at 0 s and "ab" at 0.1 s, the check at 0.25 s finds "ab" instead of "a" and
    // stays silent; the one at 0.35 s reports "ab". The weak reference keeps a waiting check from
    // prolonging the controller's life.
    platform::RunLoop::main().schedule(searchDelay, [weakSelf, candidate = field->stringValue()] {
        auto self = weakSelf.lock();
        if (!self || self->searchText() != candidate) return;
        if (auto delegate = self->delegate()) delegate->searchMenuItemViewController(*self, candidate);
    });
}

// Returns true only when the highlight was moved. Other commands, and arrows with nowhere to go,
// return false and so count as not handled.
bool VXSearchMenuItemViewController::controlTextViewDoCommandBySelector(platform::TextField&, platform::TextView&,
                                                                        const platform::Selector& command) {
    bool forward;
    if (command == "moveDown:") {
        forward = true;
    } else if (command == "moveUp:") {
        forward = false;
    } else {
        return false;
    }
    auto view = loadedView();
    auto item = view ? view->enclosingMenuItem() : nullptr;
    auto menu = item ? item->menu() : nullptr;
    if (!menu) return false;
    auto start = menu->highlightedItem();
    // With nothing highlighted the walk starts at the search item itself, so the first press of
    // the down arrow looks at the items below it.
    if (!start) start = item;
    const std::int64_t startIndex = menu->indexOfItem(start);
    if (startIndex < 0) return false;
    const std::int64_t next = vx_indexOfNextSelectableItem(*menu, startIndex, forward);
    // The index is checked at both ends before it is used on items(): in a menu of 5 items only 0
    // to 4 pass.
    if (next < 0 || next >= static_cast<std::int64_t>(menu->numberOfItems())) return false;
    VXNSMenu::_vx_highlightItem(*menu, menu->items()[static_cast<std::size_t>(next)]);
    return true;
}
