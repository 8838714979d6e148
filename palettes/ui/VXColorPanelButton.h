#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/palettes/ui/VXColorButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingSession.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

class VXColorPanelButton;

// Implemented by the host: hears of the colours the user picks in the popover.
class ORVEXSDKKIT_EXPORT VXColorPanelButtonDelegate {
public:
    virtual ~VXColorPanelButtonDelegate() = default;
    virtual void colorPanelButtonDidChangeColor(VXColorPanelButton& button, const platform::ColorPtr& color) = 0;
};

// A colour button whose click opens the colour panel's interface in a
// popover beside it and reports the chosen colour to its delegate. Colours
// can be dragged out of it and dropped on it.
class ORVEXSDKKIT_EXPORT VXColorPanelButton : public VXColorButton,
                                              public platform::PopoverDelegate,
                                              public VXColorPanelViewControllerDelegate {
public:
    explicit VXColorPanelButton(platform::Rect frame = {});
    // From an archive: the colour button's keys, then what the frame form does.
    explicit VXColorPanelButton(platform::ArchiveDecoder& decoder);
    ~VXColorPanelButton() override;

    virtual std::shared_ptr<VXColorPanelButtonDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXColorPanelButtonDelegate>& delegate) { delegate_ = delegate; }
    virtual platform::RectEdge preferredPopoverEdge() const { return preferredPopoverEdge_; }
    virtual void setPreferredPopoverEdge(platform::RectEdge edge) { preferredPopoverEdge_ = edge; }
    // Black until set, while the swatch shows the base set-up's red.
    virtual platform::ColorPtr color() const { return color_; }
    // Shows the colour (in the open popover too) without telling the delegate.
    virtual void setColor(platform::ColorPtr color);
    const VXColorPanelViewControllerPtr& colorPanelViewController() const { return colorPanelViewController_; }
    const platform::PopoverPtr& colorPanelPopover() const { return colorPanelPopover_; }
    const platform::PasteboardType& pasteboardType() const { return pasteboardType_; }

    void commonAfterInit() override;
    // The button's own action: opens the popover at the sender.
    void buttonDidClick(const std::shared_ptr<platform::Object>& sender);

    // Follows the press until release: a release inside clicks, a drag of
    // more than 5 points drags the colour out.
    void mouseDown(const platform::Event& event) override;
    platform::DragOperation draggingSourceOperationMask() const { return platform::DragOperations::generic; }
    std::uint64_t draggingEntered(const platform::DraggingInfo& info) override;
    bool performDragOperation(const platform::DraggingInfo& info) override;

    void popoverWillClose(platform::Popover& popover) override;
    void colorPanelViewControllerDidChangeColor(VXColorPanelViewController& controller,
                                                const platform::ColorPtr& color) override;
    void viewDidHide() override;

    std::string className() const override { return "VXColorPanelButton"; }

private:
    void registerActions();
    void startColorDrag(const platform::Event& event);

    std::weak_ptr<VXColorPanelButtonDelegate> delegate_;
    platform::RectEdge preferredPopoverEdge_ = platform::RectEdge::maxX;
    platform::ColorPtr color_ = platform::Color::black();
    VXColorPanelViewControllerPtr colorPanelViewController_ = platform::create<VXColorPanelViewController>();
    platform::PopoverPtr colorPanelPopover_;
    platform::PasteboardType pasteboardType_ = platform::Pasteboard::colorType;
};

using VXColorPanelButtonPtr = std::shared_ptr<VXColorPanelButton>;
