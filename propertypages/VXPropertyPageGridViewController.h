#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/GridView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyGridRowOptions.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageTableAdditionalOptions.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>

// One row of a page's grid; hiding it is the only way to take it out of
// sight.
class ORVEXSDKKIT_EXPORT VXPropertyPageGridRow {
public:
    VXPropertyPageGridRow(std::shared_ptr<platform::GridView> grid, std::size_t index)
        : grid_(std::move(grid)), index_(index) {}
    platform::GridLine& row() const { return grid_->row(index_); }
    std::size_t index() const { return index_; }
    void setVisible(bool visible) const;

private:
    std::shared_ptr<platform::GridView> grid_;
    std::size_t index_;
};

// Rows shown and hidden together.
class ORVEXSDKKIT_EXPORT VXPropertyPageGridRowCollection {
public:
    explicit VXPropertyPageGridRowCollection(std::vector<VXPropertyPageGridRow> rows) : rows_(std::move(rows)) {}
    const std::vector<VXPropertyPageGridRow>& rows() const { return rows_; }
    void setVisible(bool visible) const {
        for (const auto& row : rows_) row.setVisible(visible);
    }

private:
    std::vector<VXPropertyPageGridRow> rows_;
};

// A two-column form for one page: right-aligned labels of one width on the
// left, controls on the right. Every field laid out is appended to the
// owner's fields, so the hosting controller loads and saves it.
class ORVEXSDKKIT_EXPORT VXPropertyPageGridViewController : public platform::ViewController {
public:
    static constexpr double columnSpacing = 18;
    static constexpr double labelColumnLeadingPadding = 4;
    static constexpr double stackSpacing = 6;

    // The owner is held weakly here: the page holds its grid controller.
    VXPropertyPageGridViewController(const std::shared_ptr<VXPropertyPageViewController>& owner, double padding);

    const std::shared_ptr<platform::GridView>& grid() const { return grid_; }
    platform::ViewPtr firstLabel() const { return firstLabel_; }
    void setFirstLabel(platform::ViewPtr label) { firstLabel_ = std::move(label); }
    double padding() const { return padding_; }
    virtual double rowSpacing() const { return grid_->rowSpacing(); }
    virtual void setRowSpacing(double spacing) { grid_->setRowSpacing(spacing); }

    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field);
    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field, const VXPropertyGridRowOptions& options);
    // None for no fields.
    std::optional<VXPropertyPageGridRow> addViews(const std::vector<VXPropertyPageFieldPtr>& fields);
    std::optional<VXPropertyPageGridRow> addViews(const std::vector<VXPropertyPageFieldPtr>& fields,
                                                  const VXPropertyGridRowOptions& options);
    // The field's row, then a row with the panel in the control column;
    // answers the field's row. The panel's fields stay the panel's.
    VXPropertyPageGridRow addView(const VXPropertyPageFieldPtr& field,
                                  const std::shared_ptr<VXPropertyPageTableAdditionalOptions>& additionalOptions);
    // A right-aligned text in the control column: in the text colour and
    // the system font of the standard size unless given.
    VXPropertyPageGridRow addRow(const std::string& text);
    VXPropertyPageGridRow addRow(const std::string& text, const platform::ColorPtr& color, double fontSize);
    VXPropertyPageGridRow addRow(const std::string& text, const VXPropertyGridRowOptions& options,
                                 const platform::ColorPtr& color, double fontSize);
    VXPropertyPageGridRow addRow(const platform::ViewPtr& view);
    VXPropertyPageGridRow addRow(const platform::ViewPtr& view, const VXPropertyGridRowOptions& options);

    void loadView() override;
    std::string className() const override { return "VXPropertyPageGridViewController"; }

private:
    void append(const VXPropertyPageFieldPtr& field);
    VXPropertyPageGridRow addGridRow(const std::vector<platform::ViewPtr>& cells, bool fullWidth);
    void matchFirstLabelWidth(const platform::ViewPtr& label);

    std::weak_ptr<VXPropertyPageViewController> owner_;
    std::shared_ptr<platform::GridView> grid_;
    platform::ViewPtr firstLabel_;
    double padding_;
};
