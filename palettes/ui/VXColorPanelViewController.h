#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>
#include <OrvexSDKKit/platform/ui/controls/SegmentedControl.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

class VXColorPanelViewController;

// Hears of the colours chosen in a colour panel popover.
class ORVEXSDKKIT_EXPORT VXColorPanelViewControllerDelegate {
public:
    virtual ~VXColorPanelViewControllerDelegate() = default;
    virtual void colorPanelViewControllerDidChangeColor(VXColorPanelViewController& controller,
                                                        const platform::ColorPtr& color) = 0;
};

// Shows the shared colour panel's interface inside a popover: while on
// screen it borrows the panel's content view, puts a segmented control in
// place of the panel's toolbar and reports the panel's colour changes to
// its delegate; leaving the screen it gives the content view back. The
// panel has one content view, so one such controller can show it at a time.
class ORVEXSDKKIT_EXPORT VXColorPanelViewController : public platform::ViewController {
public:
    VXColorPanelViewController();
    // From an archive: the view controller's keys.
    explicit VXColorPanelViewController(platform::ArchiveDecoder& decoder) : ViewController(decoder) {}
    ~VXColorPanelViewController() override;
    void setUp() override;

    std::shared_ptr<VXColorPanelViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXColorPanelViewControllerDelegate>& delegate) { delegate_ = delegate; }

    bool isObserving() const { return isObserving_; }
    const std::string& colorKeyPath() const { return colorKeyPath_; }
    const platform::Selector& updateSwatchSelector() const { return updateSwatchSelector_; }
    const std::string& colorSwatchClassName() const { return colorSwatchClassName_; }
    double toolbarHeight() const { return toolbarHeight_; }
    double toolbarXMargin() const { return toolbarXMargin_; }
    double toolbarTopYMargin() const { return toolbarTopYMargin_; }
    double toolbarBottomYMargin() const { return toolbarBottomYMargin_; }
    // The borrowed content view and the segmented control, while shown.
    const platform::ViewPtr& colorView() const { return colorView_; }
    const platform::SegmentedControlPtr& toolbarView() const { return toolbarView_; }

    void loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    // A change of an observed value: the shared panel's "color" reaches the
    // delegate; the same key of any other object is ignored.
    void observeValueForKeyPath(const std::string& keyPath, const std::shared_ptr<platform::Object>& object);
    // The segmented control's action: sends the matching toolbar item's action.
    void toolbarSegmentAction(const std::shared_ptr<platform::Object>& sender);
    // Gives the panel's content view back and stops observing; harmless twice.
    void detach();

    // The size remembered from the last panel content view seen, for the
    // next popover when the panel has none; tests forget it.
    static std::optional<platform::Size> cachedContentSize();
    static void forgetCachedContentSize();

    std::string className() const override { return "VXColorPanelViewController"; }

private:
    void attach();
    platform::SegmentedControlPtr makeToolbarControl();

    std::weak_ptr<VXColorPanelViewControllerDelegate> delegate_;
    bool isObserving_ = false;
    std::string colorKeyPath_ = "color";
    platform::Selector updateSwatchSelector_ = "updateSwatch";
    std::string colorSwatchClassName_ = "NSColorSwatch";
    double toolbarHeight_ = 20;
    double toolbarXMargin_ = 6;
    double toolbarTopYMargin_ = 10;
    double toolbarBottomYMargin_ = 4;
    platform::ViewPtr colorView_;
    platform::SegmentedControlPtr toolbarView_;
    platform::ColorPanel::ObserverID observer_ = 0;
};

using VXColorPanelViewControllerPtr = std::shared_ptr<VXColorPanelViewController>;
