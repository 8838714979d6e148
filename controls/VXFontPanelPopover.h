#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>

#include <OrvexSDKKit/controls/VXFontPanelPopoverDelegate.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/FontManager.h>
#include <OrvexSDKKit/platform/ui/panels/FontPanel.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// Shows the shared font panel's content in a popover beside a view and
// passes the fonts the user picks there to its delegate, converted from the
// font selected before. The panel's content is borrowed while the popover
// is open and given back when it closes, with the font manager's earlier
// target. From system version 26 on the panel's own window comes to the
// front instead, wired to this object the same way. Made with
// platform::create.
class ORVEXSDKKIT_EXPORT VXFontPanelPopover : public platform::Object, public platform::PopoverDelegate {
public:
    VXFontPanelPopover();
    // Becomes its popover's delegate and selects its font in the font manager.
    void setUp() override;

    // One for the whole process, made on first use.
    static const std::shared_ptr<VXFontPanelPopover>& shared();
    static platform::FontManagerPtr sharedFontManager();
    // Made when there is none yet; a system that cannot make one stops the
    // program.
    static platform::FontPanelPtr sharedFontPanel();

    // Held weakly.
    std::shared_ptr<VXFontPanelPopoverDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXFontPanelPopoverDelegate>& delegate) { delegate_ = delegate; }
    const platform::FontPtr& selectedFont() const { return selectedFont_; }
    // Also selects the font, alone, in the shared font manager. None is
    // ignored.
    void setSelectedFont(platform::FontPtr font);
    // The shared font panel's accessory view.
    std::shared_ptr<platform::View> accessoryView() const;
    void setAccessoryView(std::shared_ptr<platform::View> view);
    // The caller's own, never read here.
    const platform::ObjectPtr& representedObject() const { return representedObject_; }
    void setRepresentedObject(platform::ObjectPtr object) { representedObject_ = std::move(object); }

    // As below, for a modal window.
    void show(platform::Rect relativeToRect, const std::shared_ptr<platform::View>& ofView,
              platform::RectEdge preferredEdge);
    // Closes a shown popover first, without animation. In a modal window
    // this object becomes the font manager's delegate (a caller forwards
    // the font changes to it); otherwise its target.
    void show(bool inModalWindow, platform::Rect relativeToRect, const std::shared_ptr<platform::View>& ofView,
              platform::RectEdge preferredEdge);
    void close() { close(true); }
    void close(bool withAnimation);

    // Gives the borrowed content and the font manager's target back.
    void popoverDidClose(platform::Popover& popover) override;
    // changeFont: - the sending font manager converts the selected font,
    // and the delegate hears of the result.
    void changeFont(const std::shared_ptr<platform::Object>& sender);
    // changeAttributes: - nothing to do.
    void changeAttributes(const std::shared_ptr<platform::Object>&) {}

    std::string className() const override { return "VXFontPanelPopover"; }

private:
    static constexpr platform::Size contentSize{500, 250};

    std::weak_ptr<VXFontPanelPopoverDelegate> delegate_;
    platform::FontPtr selectedFont_;
    platform::ObjectPtr representedObject_;
    platform::ViewControllerPtr viewController_;
    platform::PopoverPtr popover_;
    platform::ObjectPtr previousFontManagerTarget_;
    std::optional<platform::Rect> previousContentViewFrame_;
};

using VXFontPanelPopoverPtr = std::shared_ptr<VXFontPanelPopover>;
