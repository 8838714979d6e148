#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXSearchMenuItemViewDelegate.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

// The view of a menu's search item. It tells its delegate (held weakly)
// whenever it has moved into a window or out of one.
class ORVEXSDKKIT_EXPORT VXSearchMenuItemView : public platform::View {
public:
    using View::View;

    std::shared_ptr<VXSearchMenuItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXSearchMenuItemViewDelegate>& delegate) { delegate_ = delegate; }

    std::string className() const override { return "VXSearchMenuItemView"; }

protected:
    void viewDidMoveToWindow() override;

private:
    std::weak_ptr<VXSearchMenuItemViewDelegate> delegate_;
};

using VXSearchMenuItemViewPtr = std::shared_ptr<VXSearchMenuItemView>;
