/*
 * Adds a tab view to the stacked header page. addTabPage makes sure the view is loaded, lets
 * contentFor fit the page into its tab, and wraps the result in a small controller that supplies
 * the title. When a tab is selected, the delegate call is turned from an item into an index for
 * tabViewDidSelectPage.
 */
#include "VXPropertyPageTabViewController.h"

#include <OrvexSDKKit/platform/ui/views/TabViewItem.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>

using namespace detail::pageLayout;
using Attribute = platform::LayoutConstraint::Attribute;

namespace {

// One tab's controller: its title names the tab, its view is the content.
class TabPageController : public platform::ViewController {
public:
    TabPageController(std::string title, platform::ViewPtr content) : content_(std::move(content)) {
        setTitle(std::move(title));
    }
    // The content was made beforehand and is only handed over here.
    void loadView() override { setView(content_); }
    std::string className() const override { return "TabPageController"; }

private:
    platform::ViewPtr content_;
};

}  // namespace

VXPropertyPageTabViewController::VXPropertyPageTabViewController(std::shared_ptr<VXLogger> logger,
                                                                 std::shared_ptr<VXLocalizer> localizer)
    : VXPropertyPageHeaderViewController(std::move(logger), std::move(localizer)) {}

void VXPropertyPageTabViewController::loadView() {
    // Has to run first, as it creates the stack that the tab view is added to.
    VXPropertyPageHeaderViewController::loadView();
    auto tabs = platform::create<platform::TabView>();
    tabs->setTranslatesAutoresizingMaskIntoConstraints(false);
    // shared_from_this needs a shared_ptr that already owns this controller, so the view must not
    // be loaded from a constructor. The cast then reaches the delegate interface, the second base
    // of the class.
    tabs->setDelegate(std::dynamic_pointer_cast<platform::TabViewDelegate>(shared_from_this()));
    stackView()->addArrangedSubview(tabs);
    tabView_ = std::move(tabs);
}

platform::ViewPtr VXPropertyPageTabViewController::contentFor(const platform::ViewPtr& page,
                                                              const Position& positioned) {
    // Filling needs no container: the page itself is returned and follows the tab's size through
    // its autoresizing mask. The other kinds are constrained inside a container that does the
    // resizing.
    if (positioned.kind == Position::Kind::fill) {
        page->setTranslatesAutoresizingMaskIntoConstraints(true);
        page->setAutoresizingMask(widthAndHeightSizable);
        return page;
    }
    auto container = platform::create<platform::View>();
    container->setAutoresizingMask(widthAndHeightSizable);
    page->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(page);
    if (positioned.kind == Position::Kind::padding) {
        const auto& insets = positioned.insets;
        // Right and bottom insets are negated because the offset is added to the container's edge:
        // with left and right insets of 20 in a container 400 wide, the page runs from 20 to 380.
        platform::LayoutConstraint::activateConstraints({
            page->anchor(Attribute::top).constraintEqualToAnchor(container->anchor(Attribute::top), insets.top),
            page->anchor(Attribute::leading)
                .constraintEqualToAnchor(container->anchor(Attribute::leading), insets.left),
            page->anchor(Attribute::trailing)
                .constraintEqualToAnchor(container->anchor(Attribute::trailing), -insets.right),
            page->anchor(Attribute::bottom)
                .constraintEqualToAnchor(container->anchor(Attribute::bottom), -insets.bottom),
        });
        return container;
    }
    // Only the vertical centre and the sides are tied, so the height is left to the page. With the
    // default padPadding of 10, a container 400 wide gives the page 10 to 390.
    constrain(container, Attribute::centerY, page, Attribute::centerY);
    constrain(page, Attribute::leading, container, Attribute::leading, padPadding());
    constrain(page, Attribute::trailing, container, Attribute::trailing, -padPadding());
    return container;
}

void VXPropertyPageTabViewController::addTabPage(const std::string& named, const platform::ViewPtr& page,
                                                 const Position& positioned) {
    // tabView_ is null until loadView has run, so this must come before it is used below.
    loadViewIfNeeded();
    auto controller = platform::create<TabPageController>(named, contentFor(page, positioned));
    tabView_->addTabViewItem(platform::TabViewItem::tabViewItemWithViewController(controller));
}

void VXPropertyPageTabViewController::tabViewDidSelectTabViewItem(platform::TabView& tabView,
                                                                  const platform::TabViewItemPtr& item) {
    // A null item has no index to report, so the page hook is not called.
    if (!item) return;
    tabViewDidSelectPage(tabView.indexOfTabViewItem(item));
}
