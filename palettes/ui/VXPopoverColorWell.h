#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <vector>

#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

class VXPopoverColorWell;

// Implemented by the host: hears of the colours the user picks in a well's popover.
class ORVEXSDKKIT_EXPORT VXPopoverColorWellDelegate {
public:
    virtual ~VXPopoverColorWellDelegate() = default;
    virtual void colorWellDidChangeColor(VXPopoverColorWell& colorWell, const platform::ColorPtr& color) = 0;
};

// A colour well that opens the colour panel's interface in a popover beside
// itself instead of the floating panel. Opening one closes every other.
class ORVEXSDKKIT_EXPORT VXPopoverColorWell : public platform::ColorWell,
                                              public platform::PopoverDelegate,
                                              public VXColorPanelViewControllerDelegate {
public:
    explicit VXPopoverColorWell(platform::Rect frame = {});
    // From an archive: the colour well's keys.
    explicit VXPopoverColorWell(platform::ArchiveDecoder& decoder) : ColorWell(decoder) {}
    ~VXPopoverColorWell() override;

    const VXColorPanelViewControllerPtr& colorPanelViewController() const { return colorPanelViewController_; }
    virtual std::shared_ptr<VXPopoverColorWellDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXPopoverColorWellDelegate>& delegate) { delegate_ = delegate; }
    // The popover of the last activation; none before.
    const platform::PopoverPtr& popover() const { return popover_; }

    // Opens the popover; the exclusivity flag plays no part (every other
    // well is deactivated anyway). A well outside any view has nothing to
    // show the popover beside, and stays as it is.
    void activate(bool exclusive) override;
    void deactivate() override;

    void popoverWillClose(platform::Popover& popover) override;
    void colorPanelViewControllerDidChangeColor(VXColorPanelViewController& controller,
                                                const platform::ColorPtr& color) override;

    // Every popover colour well placed in a view, once per placement.
    static std::vector<std::shared_ptr<VXPopoverColorWell>> placedWells();

    std::string className() const override { return "VXPopoverColorWell"; }

protected:
    void viewDidMoveToSuperview() override;

private:
    VXColorPanelViewControllerPtr colorPanelViewController_ = platform::create<VXColorPanelViewController>();
    std::weak_ptr<VXPopoverColorWellDelegate> delegate_;
    platform::PopoverPtr popover_;
};

using VXPopoverColorWellPtr = std::shared_ptr<VXPopoverColorWell>;
