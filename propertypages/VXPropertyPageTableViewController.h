#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/VXPropertyPageGridViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageHeaderViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageTableAdditionalOptions.h>

// A header page with one two-column form below the header: rows are built
// by the grid, and every field laid out is loaded and saved with the page.
// Views added with addView(_:customSpacing:) after the view loaded come
// below the form.
class ORVEXSDKKIT_EXPORT VXPropertyPageTableViewController : public VXPropertyPageHeaderViewController {
public:
    using AdditionalOptions = VXPropertyPageTableAdditionalOptions;

    VXPropertyPageTableViewController(std::shared_ptr<VXLogger> logger, std::shared_ptr<VXLocalizer> localizer);

    // None until the view has loaded.
    const std::shared_ptr<VXPropertyPageGridViewController>& gridViewController() const { return gridViewController_; }
    virtual double defaultTableRowSpacing() const { return 10; }

    using VXPropertyPageHeaderViewController::addView;
    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field);
    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field, const VXPropertyGridRowOptions& options);
    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field,
                                  const std::shared_ptr<AdditionalOptions>& additionalOptions);
    std::optional<VXPropertyPageGridRow> addViews(const std::vector<VXPropertyPageFieldPtr>& fields);
    std::optional<VXPropertyPageGridRow> addViews(const std::vector<VXPropertyPageFieldPtr>& fields,
                                                  const VXPropertyGridRowOptions& options);
    VXPropertyPageGridRow addRowWithLabel(const std::string& text);
    VXPropertyPageGridRow addRow(const platform::ViewPtr& view);
    VXPropertyPageGridRow addRow(const platform::ViewPtr& view, const VXPropertyGridRowOptions& options);

    void loadView() override;
    std::string className() const override { return "VXPropertyPageTableViewController"; }

private:
    // The grid, loading the view first.
    VXPropertyPageGridViewController& grid();

    std::shared_ptr<VXPropertyPageGridViewController> gridViewController_;
};
