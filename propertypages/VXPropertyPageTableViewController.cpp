/*
 * Places one grid of rows below a page's header and hands row requests on to it. Loading the view
 * builds the grid as a child controller with this page as its owner. The row methods then reach it
 * through one accessor that loads the view first, so a caller may add rows before the page is
 * shown. What the grid returns goes back to the caller unchanged.
 */
#include "VXPropertyPageTableViewController.h"

VXPropertyPageTableViewController::VXPropertyPageTableViewController(std::shared_ptr<VXLogger> logger,
                                                                     std::shared_ptr<VXLocalizer> localizer)
    : VXPropertyPageHeaderViewController(std::move(logger), std::move(localizer)) {}

void VXPropertyPageTableViewController::loadView() {
    VXPropertyPageHeaderViewController::loadView();
    // shared_from_this needs the page to be held by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    auto self = std::static_pointer_cast<VXPropertyPageViewController>(shared_from_this());
    auto grid = std::make_shared<VXPropertyPageGridViewController>(self, 0);
    // A virtual call read once at load: an override changes the spacing of 10, but a later change
    // of its answer does not reach this grid.
    grid->setRowSpacing(defaultTableRowSpacing());
    addChildViewController(grid);
    stackView()->addArrangedSubview(grid->view());
    // Up to this line grid() would dereference a null pointer, so a subclass that adds rows in its
    // own loadView must call this one first.
    gridViewController_ = std::move(grid);
}

VXPropertyPageGridViewController& VXPropertyPageTableViewController::grid() {
    loadViewIfNeeded();
    return *gridViewController_;
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addView(const VXPropertyPageFieldPtr& field) {
    return grid().addView(field);
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addView(const VXPropertyPageFieldPtr& field,
                                                                 const VXPropertyGridRowOptions& options) {
    return grid().addView(field, options);
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addView(
    const VXPropertyPageFieldPtr& field, const std::shared_ptr<AdditionalOptions>& additionalOptions) {
    return grid().addView(field, additionalOptions);
}

std::optional<VXPropertyPageGridRow> VXPropertyPageTableViewController::addViews(
    const std::vector<VXPropertyPageFieldPtr>& fields) {
    return grid().addViews(fields);
}

std::optional<VXPropertyPageGridRow> VXPropertyPageTableViewController::addViews(
    const std::vector<VXPropertyPageFieldPtr>& fields, const VXPropertyGridRowOptions& options) {
    return grid().addViews(fields, options);
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addRowWithLabel(const std::string& text) {
    return grid().addRow(text);
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addRow(const platform::ViewPtr& view) {
    return grid().addRow(view);
}

VXPropertyPageGridRow VXPropertyPageTableViewController::addRow(const platform::ViewPtr& view,
                                                                const VXPropertyGridRowOptions& options) {
    return grid().addRow(view, options);
}
