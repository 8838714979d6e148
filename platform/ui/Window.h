#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/LayoutGuide.h>
#include <OrvexSDKKit/platform/ui/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/Responder.h>
#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

class TextView;

// A window: a frame on screen, a content view and the first responder that
// receives keyboard input.
class ORVEXSDKKIT_EXPORT Window : public Responder {
public:
    Window();
    explicit Window(Rect frame);

    void setUp() override;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin) { frame_.origin = origin; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    std::shared_ptr<View> contentView() const { return contentView_; }
    void setContentView(const std::shared_ptr<View>& view);
    // The area of the content view, for constraints.
    LayoutGuidePtr contentLayoutGuide() const { return contentLayoutGuide_; }
    // The one text view of this window that edits whichever text field has
    // the focus, made on first use.
    std::shared_ptr<TextView> fieldEditor();

    // The window itself when no view holds the focus.
    std::shared_ptr<Responder> firstResponder() const;
    // Asks the current first responder to resign and the new one to accept
    // and become; null makes the window itself first responder. A responder
    // may hand the focus on while it becomes first responder (a text field
    // to the field editor). Returns whether the change happened.
    bool makeFirstResponder(const std::shared_ptr<Responder>& responder);
    bool acceptsFirstResponder() const override { return true; }

    bool isVisible() const { return visible_; }
    // Shows the window in front of the application's other windows.
    void orderFront();
    // Hides the window; a key or main window hands that role to the
    // frontmost visible window that can take it.
    void orderOut();

    // Unique among the process's windows, from 1 up.
    std::int64_t windowNumber() const { return windowNumber_; }

    bool isKeyWindow() const;
    bool isMainWindow() const;
    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return true; }
    // Takes the role when the window can, without ordering it in.
    void makeKeyWindow();
    void makeMainWindow();
    void makeKeyAndOrderFront();

    // Sheets: the parent holds the sheets attached to it, the first of them
    // the one on screen. Beginning a sheet shows it and makes it key;
    // ending it hides it and runs its completion with the code.
    void beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(ModalResponse)> completion = {});
    void endSheet(const std::shared_ptr<Window>& sheet, ModalResponse code = ModalResponse::stop);
    const std::vector<std::shared_ptr<Window>>& sheets() const { return sheets_; }
    std::shared_ptr<Window> attachedSheet() const { return sheets_.empty() ? nullptr : sheets_.front(); }
    std::shared_ptr<Window> sheetParent() const { return sheetParent_.lock(); }
    bool isSheet() const { return !sheetParent_.expired(); }

    // The window's own appearance; none inherits the application's.
    AppearancePtr appearance() const { return appearance_; }
    void setAppearance(AppearancePtr appearance) { appearance_ = std::move(appearance); }
    AppearancePtr effectiveAppearance() const;

private:
    friend class View;
    void viewWillLeaveWindow(const View& view);
    std::shared_ptr<Window> self();

    Rect frame_{0, 0, 480, 360};
    std::string title_;
    std::shared_ptr<View> contentView_;
    std::weak_ptr<Responder> firstResponder_;
    bool visible_ = false;
    std::int64_t windowNumber_;
    std::vector<std::shared_ptr<Window>> sheets_;
    std::weak_ptr<Window> sheetParent_;
    std::function<void(ModalResponse)> sheetCompletion_;
    AppearancePtr appearance_;
    LayoutGuidePtr contentLayoutGuide_ = std::make_shared<LayoutGuide>();
    std::shared_ptr<TextView> fieldEditor_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace platform
