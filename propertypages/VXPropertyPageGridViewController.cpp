/*
 * Turns fields, loose views and texts into rows of a two-column grid. The shorter overloads fill
 * in default options, and all rows end up in addGridRow, the one place here that adds to the grid.
 * Laying out a field also appends it to the owner page's list, while addRow leaves that list
 * alone. The first label met is kept in firstLabel_, and later field labels are tied to its width.
 * The grid is made in the constructor, so rows can be added before loadView wraps it in a padded
 * container.
 */
#include "VXPropertyPageGridViewController.h"

#include <algorithm>

#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/detail/BaselineStackView.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>
#include <OrvexSDKKit/propertypages/detail/TopDownView.h>

using namespace detail::pageLayout;

namespace {

// The controller's view: the grid inside it, `padding` from its leading,
// trailing and top edges and at least that from its bottom, following the
// grid as rows come and go.
class GridContainerView : public detail::TopDownView {
public:
    GridContainerView(platform::GridViewPtr grid, double padding) : grid_(std::move(grid)), padding_(padding) {}
    // The padding counts on both sides: a grid of 200 by 100 with a padding of 20 asks for 240 by
    // 140.
    platform::Size fittingSize() const override {
        const auto size = grid_->fittingSize();
        return {size.width + 2 * padding_, size.height + 2 * padding_};
    }
    void layout() override {
        detail::TopDownView::layout();
        const auto size = grid_->fittingSize();
        // The grid gets the inner width or its own fitting width, whichever is larger, so a narrow
        // container lets it overflow instead of squeezing it. With a padding of 20, a grid 200
        // wide gets 260 in a container of 300 but keeps 200 in one of 180. This comes after the
        // base layout, so this frame is the one that stands.
        grid_->setFrame({{padding_, padding_}, {std::max(size.width, bounds().width() - 2 * padding_), size.height}});
    }

private:
    platform::GridViewPtr grid_;
    double padding_;
};

}  // namespace

// The row is looked up by index on each call, so the handle means whatever row holds that index at
// the time. The grid is marked for layout because the flag alone does not move the other rows.
void VXPropertyPageGridRow::setVisible(bool visible) const {
    grid_->row(index_).hidden = !visible;
    grid_->setNeedsLayout(true);
}

VXPropertyPageGridViewController::VXPropertyPageGridViewController(
    const std::shared_ptr<VXPropertyPageViewController>& owner, double padding)
    : owner_(owner), grid_(platform::create<platform::GridView>()), padding_(padding) {
    grid_->setColumnSpacing(columnSpacing);
    // The grid resists growing taller much more than growing wider, 749 against 250, so spare
    // width can go to its columns.
    grid_->setContentHuggingPriority(749, vertical);
    grid_->setContentHuggingPriority(250, horizontal);
    grid_->setContentCompressionResistancePriority(250, horizontal);
    // Both columns have to exist before column(0) and column(1) are configured below, and
    // full-width rows later merge across the two.
    grid_->addColumnWithViews({});
    grid_->addColumnWithViews({});
    grid_->column(0).placement = platform::GridCellPlacement::fill;
    grid_->column(0).leadingPadding = labelColumnLeadingPadding;
    grid_->column(1).placement = platform::GridCellPlacement::leading;
    grid_->setRowAlignment(platform::GridRowAlignment::firstBaseline);
}

// Sizes the container to fit and lays it out once before handing it over, so the grid already has
// a frame that takes in the rows added so far.
void VXPropertyPageGridViewController::loadView() {
    auto view = platform::create<GridContainerView>(grid_, padding_);
    view->setAutoresizingMask(widthAndHeightSizable);
    view->addSubview(grid_);
    view->setFrame({{0, 0}, view->fittingSize()});
    view->layout();
    setView(view);
}

// Copies the owner's list, extends it and sets it back as a whole. The calls name the base class,
// so they bypass overrides in the page's own class. If the page is gone, the field is not
// recorded, though the caller still builds its row.
void VXPropertyPageGridViewController::append(const VXPropertyPageFieldPtr& field) {
    if (auto owner = owner_.lock()) {
        auto fields = owner->VXPropertyPageViewController::fields();
        fields.push_back(field);
        owner->VXPropertyPageViewController::setFields(std::move(fields));
    }
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addGridRow(const std::vector<platform::ViewPtr>& cells,
                                                                   bool fullWidth) {
    grid_->addRowWithViews(cells);
    // The new row is the last one, so its index is the row count less one: the first row added to
    // an empty grid has index 0.
    const std::size_t index = grid_->numberOfRows() - 1;
    if (fullWidth) {
        // Merges two columns by one row, starting at column 0. The row then gets a leading
        // placement of its own, as column 0 is set to fill.
        grid_->mergeCells(0, index, 2, 1);
        grid_->row(index).placement = platform::GridCellPlacement::leading;
    }
    return {grid_, index};
}

// Ties this label to the first one only, which is enough to give all tied labels one width.
// Nothing happens for a null label or for the first label itself. Callers add the row beforehand,
// so the label is already in the grid when the constraint becomes active.
void VXPropertyPageGridViewController::matchFirstLabelWidth(const platform::ViewPtr& label) {
    if (!label || !firstLabel_ || firstLabel_ == label) return;
    auto constraint = firstLabel_->anchor(platform::LayoutConstraint::Attribute::width)
                          .constraintEqualToAnchor(label->anchor(platform::LayoutConstraint::Attribute::width));
    constraint->setActive(true);
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addView(const VXPropertyPageFieldPtr& field) {
    return addView(field, VXPropertyGridRowOptions::defaults());
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addView(const VXPropertyPageFieldPtr& field,
                                                                const VXPropertyGridRowOptions& options) {
    // Recorded before the control is asked for, so a field without a control still reaches the
    // owner's list.
    append(field);
    auto control = field->view();
    if (control) {
        control->setContentCompressionResistancePriority(givesWay, horizontal);
        control->setContentHuggingPriority(givesWay, horizontal);
    }
    platform::ViewPtr label;
    // A full-width row leaves label null: the control is then the only cell, and
    // matchFirstLabelWidth returns at once.
    if (!options.fullWidth) {
        label = field->labelView();
        // The blank label holds the first cell; without it the control would slide into column 0.
        // It can also serve as the first label for the width matching.
        if (!label) label = rightAlignedLabel("");
        if (!firstLabel_) firstLabel_ = label;
    }
    std::vector<platform::ViewPtr> cells;
    if (label) cells.push_back(label);
    cells.push_back(control);  // a null control leaves the cell empty
    auto row = addGridRow(cells, options.fullWidth);
    row.row().trailingPadding = static_cast<double>(options.extraSpace);
    matchFirstLabelWidth(label);
    return row;
}

std::optional<VXPropertyPageGridRow> VXPropertyPageGridViewController::addViews(
    const std::vector<VXPropertyPageFieldPtr>& fields) {
    return addViews(fields, VXPropertyGridRowOptions::defaults());
}

// Puts the controls of several fields into one horizontal stack, beside the label of the first
// field. With separateFields, later fields bring their own labels into the stack; without it,
// neighbouring controls can be made to overlap. Fields without a control are recorded with the
// owner but take no place in the stack.
std::optional<VXPropertyPageGridRow> VXPropertyPageGridViewController::addViews(
    const std::vector<VXPropertyPageFieldPtr>& fields, const VXPropertyGridRowOptions& options) {
    if (fields.empty()) return std::nullopt;
    auto stack = platform::create<detail::BaselineStackView>();
    stack->setOrientation(platform::StackView::Orientation::horizontal);
    stack->setAlignment(platform::StackView::Alignment::firstBaseline);
    stack->setDistribution(platform::StackView::Distribution::fill);
    stack->setSpacing(stackSpacing);
    stack->setContentHuggingPriority(required - 1, vertical);
    // The control whose text the row's label lines up with.
    platform::ViewPtr firstTextField, firstPopUp;
    std::int64_t added = 0;
    // Turns false once a control has been placed, so labels inside the stack start with the second
    // control; the row's own label comes from fields.front().
    bool firstWithView = true;
    for (const auto& field : fields) {
        append(field);
        const auto& control = field->view();
        if (!control) continue;
        if (options.separateFields) {
            auto text = field->labelText();
            if (!firstWithView && text && !text->empty() && field->labelView()) {
                field->labelView()->setContentHuggingPriority(required, vertical);
                stack->addArrangedSubview(field->labelView());
            }
            stack->addArrangedSubview(control);
            if (!firstTextField && std::dynamic_pointer_cast<platform::TextField>(control)) firstTextField = control;
            if (!firstPopUp && std::dynamic_pointer_cast<platform::PopUpButton>(control)) firstPopUp = control;
        } else {
            stack->addArrangedSubview(control);
            // Counts controls, not gaps: with overlapFields at 3, the first and second controls
            // get a spacing of -1 after them and the third keeps the normal spacing. Values of 0
            // and 1 give no overlap.
            if (++added < options.overlapFields) stack->setCustomSpacing(-1, control);
            platform::ViewPtr text = control;
            // A control that is itself a stack is judged by its first arranged subview; an empty
            // stack has no text to line up with and is passed over.
            if (auto inner = std::dynamic_pointer_cast<platform::StackView>(control))
                text = inner->arrangedSubviews().empty() ? nullptr : inner->arrangedSubviews().front();
            if (text && std::dynamic_pointer_cast<platform::TextField>(text)) {
                text->setContentHuggingPriority(required, vertical);
                if (!firstTextField) firstTextField = text;
            }
        }
        firstWithView = false;
    }
    // A text field wins over a pop-up button even if the pop-up comes earlier in the row. With
    // neither, no custom offset is set.
    if (auto reference = firstTextField ? firstTextField : firstPopUp)
        stack->setCustomBaselineOffset(reference->firstBaselineOffsetFromTop());
    // A missing label becomes a null cell here, which still keeps the stack in column 1.
    // firstLabel_ then stays unset if it was, and a later row can supply it.
    auto label = fields.front()->labelView();
    if (!firstLabel_) firstLabel_ = label;
    auto row = addGridRow({label, stack}, false);
    row.row().trailingPadding = static_cast<double>(options.extraSpace);
    matchFirstLabelWidth(label);
    return row;
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addView(
    const VXPropertyPageFieldPtr& field,
    const std::shared_ptr<VXPropertyPageTableAdditionalOptions>& additionalOptions) {
    // The returned handle covers this row only, so hiding it does not hide the panel's row added
    // next.
    auto row = addView(field, VXPropertyGridRowOptions::defaults());
    addGridRow({nullptr, additionalOptions->view()}, false);
    return row;
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const std::string& text) {
    return addRow(text, platform::Color::text(), platform::Font::systemFontSize());
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const std::string& text, const platform::ColorPtr& color,
                                                               double fontSize) {
    return addRow(text, VXPropertyGridRowOptions::defaults(), color, fontSize);
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const std::string& text,
                                                               const VXPropertyGridRowOptions& options,
                                                               const platform::ColorPtr& color, double fontSize) {
    auto label = rightAlignedLabel(text);
    label->setTextColor(color);
    label->setFont(platform::Font::systemFont(fontSize));
    return addRow(label, options);
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const platform::ViewPtr& view) {
    return addRow(view, VXPropertyGridRowOptions::defaults());
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const platform::ViewPtr& view,
                                                               const VXPropertyGridRowOptions& options) {
    if (options.fullWidth) return addGridRow({view}, true);
    // The null cell keeps the view in the control column. firstLabel_ is not touched, so these
    // rows take no part in the label width matching.
    return addGridRow({nullptr, view}, false);
}
