/*
 * Builds a page on one vertical stack, which loadView creates and the adding methods reach through
 * stack(). The header and the views become arranged subviews, so the stack places them. The footer
 * is a plain subview held by constraints, and its field joins the page's list.
 */
#include "VXPropertyPageHeaderViewController.h"

#include <OrvexSDKKit/propertypages/VXPropertyPageHeader.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>

using namespace detail::pageLayout;

VXPropertyPageHeaderViewController::VXPropertyPageHeaderViewController(std::shared_ptr<VXLogger> logger,
                                                                       std::shared_ptr<VXLocalizer> localizer)
    : VXPropertyPageViewController(std::nullopt, std::move(logger), std::move(localizer)) {}

// stack() dereferences stackView_ right after loading, so an override of this method has to call
// it before using the stack.
void VXPropertyPageHeaderViewController::loadView() {
    auto stack = platform::create<platform::StackView>();
    stack->setOrientation(platform::StackView::Orientation::vertical);
    stack->setAlignment(platform::StackView::Alignment::leading);
    stack->setEdgeInsets(tabInsets());
    stack->setSpacing(standardSpacing);
    stack->setContentHuggingPriority(500, horizontal);
    stackView_ = stack;
    setView(stack);
}

platform::StackView& VXPropertyPageHeaderViewController::stack() {
    loadViewIfNeeded();
    return *stackView_;
}

void VXPropertyPageHeaderViewController::addHeader(const platform::ImagePtr& icon, const std::string& text) {
    auto& stack = this->stack();
    auto header = platform::create<VXPropertyPageHeader>(icon, text);
    auto headerView = header->view();
    headerView->setContentHuggingPriority(required, vertical);
    addChildViewController(header);
    // Inserting at 0 also means that a second header would land above the first. The custom
    // spacing follows, because it belongs to a view already arranged in the stack.
    stack.insertArrangedSubview(headerView, 0);
    stack.setCustomSpacing(defaultHeaderSpacing(), headerView);
}

void VXPropertyPageHeaderViewController::addView(const platform::ViewPtr& view, std::optional<double> customSpacing) {
    auto& stack = this->stack();
    stack.addArrangedSubview(view);
    // Without a custom value the stack's own spacing, standardSpacing, applies after the view.
    if (customSpacing) stack.setCustomSpacing(*customSpacing, view);
}

void VXPropertyPageHeaderViewController::addFooter(const VXPropertyPageFieldPtr& field) {
    auto& stack = this->stack();
    auto fields = VXPropertyPageViewController::fields();
    // Recorded before the control is checked, so a field without one is still in the page's list.
    fields.push_back(field);
    VXPropertyPageViewController::setFields(std::move(fields));
    const auto& control = field->view();
    if (!control) return;
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A plain addSubview keeps the control out of the arranged views; its place comes from the
    // constraints below, which is why the autoresizing mask was switched off.
    stack.addSubview(control);
    auto self = stackView_;
    constrain(control, platform::LayoutConstraint::Attribute::bottom, self,
              platform::LayoutConstraint::Attribute::bottom);
    constrain(control, platform::LayoutConstraint::Attribute::leading, self,
              platform::LayoutConstraint::Attribute::leading);
}
