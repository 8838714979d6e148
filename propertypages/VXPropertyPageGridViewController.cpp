#include "VXPropertyPageGridViewController.h"

#include <OrvexSDKKit/platform/ui/Font.h>
#include <OrvexSDKKit/platform/ui/StackView.h>
#include <OrvexSDKKit/platform/ui/TextField.h>
#include <OrvexSDKKit/propertypages/detail/TopDownView.h>

namespace {

constexpr int horizontal = 0;
constexpr int vertical = 1;
constexpr float givesWay = 249;
constexpr float keepsSize = 1000;
constexpr unsigned widthAndHeightSizable = 2 | 16;

std::shared_ptr<platform::TextField> rightAlignedLabel(const std::string& text) {
    auto label = platform::TextField::labelWithString(text);
    label->setAlignment(platform::TextAlignment::right);
    return label;
}

}  // namespace

void VXPropertyPageGridRow::setVisible(bool visible) const {
    grid_->row(index_).hidden = !visible;
    grid_->setNeedsLayout(true);
}

VXPropertyPageGridViewController::VXPropertyPageGridViewController(
    const std::shared_ptr<VXPropertyPageViewController>& owner, double padding)
    : owner_(owner), grid_(platform::create<platform::GridView>()), padding_(padding) {
    grid_->setColumnSpacing(columnSpacing);
    grid_->setContentHuggingPriority(749, vertical);
    grid_->setContentHuggingPriority(250, horizontal);
    grid_->setContentCompressionResistancePriority(250, horizontal);
    grid_->addColumnWithViews({});
    grid_->addColumnWithViews({});
    grid_->column(0).placement = platform::GridCellPlacement::fill;
    grid_->column(0).leadingPadding = labelColumnLeadingPadding;
    grid_->column(1).placement = platform::GridCellPlacement::leading;
}

void VXPropertyPageGridViewController::loadView() {
    auto view = platform::create<detail::TopDownView>();
    view->setAutoresizingMask(widthAndHeightSizable);
    auto size = grid_->fittingSize();
    view->setFrame({{0, 0}, {size.width + 2 * padding_, size.height + 2 * padding_}});
    grid_->setFrame({{padding_, padding_}, size});
    view->addSubview(grid_);
    setView(view);
}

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
    const std::size_t index = grid_->numberOfRows() - 1;
    if (fullWidth) {
        grid_->mergeCells(0, index, 2, 1);
        grid_->row(index).placement = platform::GridCellPlacement::leading;
    }
    return {grid_, index};
}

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
    append(field);
    auto control = field->view();
    if (control) {
        control->setContentCompressionResistancePriority(givesWay, horizontal);
        control->setContentHuggingPriority(givesWay, horizontal);
    }
    platform::ViewPtr label;
    if (!options.fullWidth) {
        label = field->labelView();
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

std::optional<VXPropertyPageGridRow> VXPropertyPageGridViewController::addViews(
    const std::vector<VXPropertyPageFieldPtr>& fields, const VXPropertyGridRowOptions& options) {
    if (fields.empty()) return std::nullopt;
    auto stack = platform::create<platform::StackView>();
    stack->setOrientation(platform::StackView::Orientation::horizontal);
    stack->setDistribution(platform::StackView::Distribution::fill);
    stack->setSpacing(stackSpacing);
    stack->setContentHuggingPriority(keepsSize - 1, vertical);
    std::int64_t added = 0;
    bool firstWithView = true;
    for (const auto& field : fields) {
        append(field);
        auto control = field->view();
        if (!control) continue;
        if (options.separateFields) {
            auto text = field->labelText();
            if (!firstWithView && text && !text->empty() && field->labelView()) {
                field->labelView()->setContentHuggingPriority(keepsSize, vertical);
                stack->addArrangedSubview(field->labelView());
            }
            stack->addArrangedSubview(control);
        } else {
            stack->addArrangedSubview(control);
            if (++added < options.overlapFields) stack->setCustomSpacing(-1, control);
            if (std::dynamic_pointer_cast<platform::TextField>(control))
                control->setContentHuggingPriority(keepsSize, vertical);
        }
        firstWithView = false;
    }
    auto label = fields.front()->labelView();
    if (!firstLabel_) firstLabel_ = label;
    auto row = addGridRow({label, stack}, false);
    row.row().trailingPadding = static_cast<double>(options.extraSpace);
    matchFirstLabelWidth(label);
    return row;
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const std::string& text) {
    return addRow(text, VXPropertyGridRowOptions::defaults(), platform::Font::systemFontSize());
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const std::string& text,
                                                               const VXPropertyGridRowOptions& options,
                                                               double fontSize) {
    auto label = rightAlignedLabel(text);
    label->setFont(platform::Font::systemFont(fontSize));
    return addRow(label, options);
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const platform::ViewPtr& view) {
    return addRow(view, VXPropertyGridRowOptions::defaults());
}

VXPropertyPageGridRow VXPropertyPageGridViewController::addRow(const platform::ViewPtr& view,
                                                               const VXPropertyGridRowOptions& options) {
    if (options.fullWidth) return addGridRow({view}, true);
    return addGridRow({nullptr, view}, false);
}
