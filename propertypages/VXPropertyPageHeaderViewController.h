#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>

// A page that stacks its content from the top: an optional header of icon
// and text, any views below it, and an optional footer field at the
// bottom. The stack exists once the view has loaded; every operation loads
// the view first, so nothing added early is lost.
class ORVEXSDKKIT_EXPORT VXPropertyPageHeaderViewController : public VXPropertyPageViewController {
public:
    static constexpr double standardSpacing = 23;

    VXPropertyPageHeaderViewController(std::shared_ptr<VXLogger> logger, std::shared_ptr<VXLocalizer> localizer);

    const platform::StackViewPtr& stackView() const { return stackView_; }
    // The space below the header.
    virtual double defaultHeaderSpacing() const { return 50; }
    virtual platform::EdgeInsets tabInsets() const { return {37, 30, 0, 30}; }

    // The header goes first, above views added before it.
    void addHeader(const platform::ImagePtr& icon, const std::string& text);
    void addView(const platform::ViewPtr& view, std::optional<double> customSpacing = std::nullopt);
    // The field's control sits at the bottom left of the page, outside the
    // stacked content; the field is loaded and saved with the others.
    void addFooter(const VXPropertyPageFieldPtr& field);

    void loadView() override;
    std::string className() const override { return "VXPropertyPageHeaderViewController"; }

protected:
    // The stack, loading the view first.
    platform::StackView& stack();

private:
    platform::StackViewPtr stackView_;
};
