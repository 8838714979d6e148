/*
 * Builds a panel of indented rows under an optional header. The stack is made in the constructor,
 * so content can be added before the view is loaded. addRow makes the rows for both views and
 * fields, and the fields are collected in the panel's own fields_.
 */
#include "VXPropertyPageTableAdditionalOptions.h"

#include <OrvexSDKKit/propertypages/VXPropertyPageHeader.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>

using namespace detail::pageLayout;

VXPropertyPageTableAdditionalOptions::VXPropertyPageTableAdditionalOptions()
    : mainStackView_(platform::create<platform::StackView>()) {
    mainStackView_->setOrientation(platform::StackView::Orientation::vertical);
    mainStackView_->setAlignment(platform::StackView::Alignment::leading);
    mainStackView_->setContentHuggingPriority(low, horizontal);
    mainStackView_->setContentHuggingPriority(required, vertical);
}

void VXPropertyPageTableAdditionalOptions::loadView() { setView(mainStackView_); }

void VXPropertyPageTableAdditionalOptions::addHeader(const platform::ImagePtr& icon, const std::string& text) {
    auto header = VXPropertyPageHeader::additionalOptionsHeader(icon, text);
    addChildViewController(header);
    // Goes to the top even when rows were added earlier, and unlike them is not indented.
    mainStackView_->insertArrangedSubview(header->view(), 0);
    header_ = std::move(header);
}

// The row is already attached when it is returned, so callers only have to fill it.
platform::StackViewPtr VXPropertyPageTableAdditionalOptions::addRow() {
    auto row = platform::create<platform::StackView>();
    row->setOrientation(platform::StackView::Orientation::horizontal);
    row->setEdgeInsets({0, indent, 0, 0});
    row->setContentHuggingPriority(required, horizontal);
    row->setContentHuggingPriority(required, vertical);
    mainStackView_->addArrangedSubview(row);
    return row;
}

void VXPropertyPageTableAdditionalOptions::addView(const platform::ViewPtr& view) {
    auto row = addRow();
    view->setContentHuggingPriority(givesWay, horizontal);
    row->addArrangedSubview(view);
}

void VXPropertyPageTableAdditionalOptions::addField(const VXPropertyPageFieldPtr& field) {
    // Recorded first, so a field without a control is kept although it gets no row.
    fields_.push_back(field);
    const auto& control = field->view();
    if (!control) return;
    auto text = field->labelText();
    // Without a label text the control gets a row to itself; otherwise label and control share
    // one.
    if (!text) return addView(control);
    auto row = addRow();
    row->addArrangedSubview(rightAlignedLabel(*text));
    row->addArrangedSubview(control);
}
