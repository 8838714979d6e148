#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

namespace platform {

// A window: a frame on screen, a content view and the first responder that
// receives keyboard input.
class Window : public Responder {
public:
    Window() = default;
    explicit Window(Rect frame) : frame_(frame) {}

    void setUp() override;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    std::shared_ptr<View> contentView() const { return contentView_; }
    void setContentView(const std::shared_ptr<View>& view);

    // The window itself when no view holds the focus.
    std::shared_ptr<Responder> firstResponder() const;
    // Asks the current first responder to resign and the new one to accept
    // and become; null makes the window itself first responder. Returns
    // whether the change happened.
    bool makeFirstResponder(const std::shared_ptr<Responder>& responder);
    bool acceptsFirstResponder() const override { return true; }

    bool isVisible() const { return visible_; }
    void orderFront() { visible_ = true; }
    void orderOut() { visible_ = false; }

private:
    friend class View;
    void viewWillLeaveWindow(const View& view);

    Rect frame_{0, 0, 480, 360};
    std::string title_;
    std::shared_ptr<View> contentView_;
    std::weak_ptr<Responder> firstResponder_;
    bool visible_ = false;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace platform
