#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>

#include <mutex>

#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::Rect;

namespace {

constexpr Rect viewFrame{0, 0, 240, 30};
constexpr Rect fieldFrame{10, 4, 220, 22};

// The search item: a search field across a view of menu-item height, with
// the controller as its owner and the field's delegate.
std::shared_ptr<platform::View> buildSearchMenuItemView(platform::ViewController& owner) {
    auto view = std::make_shared<VXSearchMenuItemView>(viewFrame);
    auto field = std::make_shared<platform::SearchField>(fieldFrame);
    field->setAutoresizingMask(platform::View::widthSizable);
    view->addSubview(field);
    if (auto controller = std::dynamic_pointer_cast<VXSearchMenuItemViewController>(owner.shared_from_this())) {
        controller->setSearchField(field);
        field->setDelegate(controller);
    }
    return view;
}

}  // namespace

VXSearchMenuItemViewController::VXSearchMenuItemViewController(VXLocalizerPtr localizer)
    : platform::ViewController(interfaceName), localizer_(std::move(localizer)) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        if (!platform::InterfaceBuilders::contains(interfaceName))
            platform::InterfaceBuilders::add(interfaceName, buildSearchMenuItemView);
    });
}

VXSearchMenuItemViewController::~VXSearchMenuItemViewController() {
    delegate_.reset();
    if (auto view = std::dynamic_pointer_cast<VXSearchMenuItemView>(loadedView())) view->setDelegate(nullptr);
}

std::shared_ptr<platform::View> VXSearchMenuItemViewController::loadedView() {
    return isViewLoaded() ? view() : nullptr;
}

std::string VXSearchMenuItemViewController::searchText() const {
    auto field = searchField();
    return field ? field->stringValue() : std::string();
}

void VXSearchMenuItemViewController::loadView() {
    platform::ViewController::loadView();
    awakeFromNib();
}

void VXSearchMenuItemViewController::awakeFromNib() {
    if (isInitialized_) return;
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
    if (own.get() != &view) return;
    auto field = searchField();
    if (!field) return;
    if (auto window = field->window()) window->makeFirstResponder(field);
}

void VXSearchMenuItemViewController::controlTextDidChange(platform::TextField&) {
    auto field = searchField();
    if (!field || !field->window()) return;
    // Every change schedules its own check; a check whose text has changed
    // since leaves the report to the later one.
    std::weak_ptr<VXSearchMenuItemViewController> weakSelf = std::static_pointer_cast<VXSearchMenuItemViewController>(
        shared_from_this());
    platform::RunLoop::main().schedule(searchDelay, [weakSelf, candidate = field->stringValue()] {
        auto self = weakSelf.lock();
        if (!self || self->searchText() != candidate) return;
        if (auto delegate = self->delegate()) delegate->searchMenuItemViewController(*self, candidate);
    });
}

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
    if (!start) start = item;
    const std::int64_t startIndex = menu->indexOfItem(start);
    if (startIndex < 0) return false;
    const std::int64_t next = vx_indexOfNextSelectableItem(*menu, startIndex, forward);
    if (next < 0 || next >= static_cast<std::int64_t>(menu->numberOfItems())) return false;
    VXNSMenu::_vx_highlightItem(*menu, menu->items()[static_cast<std::size_t>(next)]);
    return true;
}
