#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

class VXPropertyPageHeader;

// A small panel of indented options that a grid row carries below a field.
// Its fields belong to the panel alone: the page that shows it does not
// load or save them.
class ORVEXSDKKIT_EXPORT VXPropertyPageTableAdditionalOptions : public platform::ViewController {
public:
    static constexpr double indent = 40;

    VXPropertyPageTableAdditionalOptions();

    const platform::StackViewPtr& mainStackView() const { return mainStackView_; }
    // The header added last; an earlier one stays in the panel.
    const std::shared_ptr<VXPropertyPageHeader>& header() const { return header_; }
    void setHeader(std::shared_ptr<VXPropertyPageHeader> header) { header_ = std::move(header); }
    const std::vector<VXPropertyPageFieldPtr>& fields() const { return fields_; }
    void setFields(std::vector<VXPropertyPageFieldPtr> fields) { fields_ = std::move(fields); }

    void addHeader(const platform::ImagePtr& icon, const std::string& text);
    void addView(const platform::ViewPtr& view);
    // A field with label text (an empty one too) gets a labelled row.
    void addField(const VXPropertyPageFieldPtr& field);

    // The view is the main stack.
    void loadView() override;
    std::string className() const override { return "VXPropertyPageTableAdditionalOptions"; }

private:
    platform::StackViewPtr addRow();

    platform::StackViewPtr mainStackView_;
    std::shared_ptr<VXPropertyPageHeader> header_;
    std::vector<VXPropertyPageFieldPtr> fields_;
};
