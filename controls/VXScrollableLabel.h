#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

// A read-only label that wraps at the view's width inside a scroll view: the
// label grows to the height its text needs, and a vertical scroller shows
// while the text is taller than the view. Made with platform::create, which
// builds the label and its scroll view.
class ORVEXSDKKIT_EXPORT VXScrollableLabel : public platform::View {
public:
    using View::View;
    void setUp() override;

    // The label and its scroll view; each has its strong owner inside the
    // view (the scroll view, and this view), so these may come back empty.
    std::shared_ptr<platform::TextField> textField() const { return textField_.lock(); }
    std::shared_ptr<platform::ScrollView> scrollView() const { return scrollView_.lock(); }

    // The label's properties; each change fits the label's height again.
    // Without the label the readers give false, "" or nothing.
    bool isEnabled() const;
    void setIsEnabled(bool enabled);
    bool isSelectable() const;
    void setIsSelectable(bool selectable);
    std::string stringValue() const;
    void setStringValue(std::string value);
    platform::FontPtr font() const;
    void setFont(platform::FontPtr font);
    platform::ColorPtr textColor() const;
    void setTextColor(platform::ColorPtr color);
    platform::ColorPtr backgroundColor() const;
    void setBackgroundColor(platform::ColorPtr color);
    bool drawsBackground() const;
    void setDrawsBackground(bool value);

    // The platform's resizing (the scroll view and the label's width follow
    // their masks), then the label's height is fitted to the new width.
    void setFrameSize(platform::Size size) override;

    std::string className() const override { return "VXScrollableLabel"; }

private:
    void fitTextFieldHeight();

    std::weak_ptr<platform::TextField> textField_;
    std::weak_ptr<platform::ScrollView> scrollView_;
};

using VXScrollableLabelPtr = std::shared_ptr<VXScrollableLabel>;
