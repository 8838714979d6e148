#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// The small floating window of a ceremony: borderless and non-activating,
// yet key, so its PIN fields get typing and its buttons Return and Escape.
// It shows the panel column on a rounded card and follows the card's size,
// keeping its horizontal centre and top edge. Main thread only.
class ORVEXSDKKIT_EXPORT FidoUI::AlertWindow : public std::enable_shared_from_this<FidoUI::AlertWindow> {
public:
    // The frame a new window has before the card reports its size.
    static constexpr platform::Rect initialContentRect{0, 0, 464, 240};
    // The modal-panel window level.
    static constexpr std::int64_t windowLevel = 8;

    static std::shared_ptr<AlertWindow> create();
    AlertWindow(const AlertWindow&) = delete;
    AlertWindow& operator=(const AlertWindow&) = delete;

    // Creates, fills, centres and shows the window; does nothing at all while
    // one is shown.
    void show(std::shared_ptr<PanelModel> model);
    // Closes the window shown, if any.
    void close();
    // The window on screen; null when none is.
    const std::shared_ptr<platform::Window>& panel() const { return panel_; }

    // What the card's size reports do: resize the window so that its
    // horizontal centre and top edge stay; sizes that are not positive, or
    // equal to the frame's, change nothing.
    static void followContentSize(const std::weak_ptr<AlertWindow>& owner,
                                  const std::weak_ptr<platform::Window>& window, platform::Size size);

private:
    AlertWindow() = default;

    std::shared_ptr<platform::Window> panel_;
};
