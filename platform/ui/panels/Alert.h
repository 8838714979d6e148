#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/controls/ControlState.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>

namespace platform {

class Button;
class Image;
class View;
class Window;

// The platform's alert styles, with its numbers.
enum class AlertStyle : std::uint64_t { warning = 0, informational = 1, critical = 2 };

// A message to the user with a headline, a text and buttons, shown in its
// own window: application-modal, or as a sheet on another window. Buttons
// are numbered by order of addition: the first answers 1000, the second
// 1001 and so on, and carry that number as their tag. The window is laid
// out when the alert is shown (or when asked with layout()).
class ORVEXSDKKIT_EXPORT Alert : public Object {
public:
    // A button's action while the alert shows it: ends the sheet, or stops
    // the modal run, with the button's tag.
    static inline const Selector buttonPressedAction = "buttonPressed:";
    static inline const std::string defaultSuppressionTitle = "Do not show this message again";

    Alert();
    ~Alert() override;

    AlertStyle alertStyle() const { return style_; }
    // Any number can be set; the icon drawn for a number the platform does
    // not name is the informational one.
    void setAlertStyle(AlertStyle style) { style_ = style; }
    const std::string& messageText() const { return messageText_; }
    void setMessageText(std::string text) { messageText_ = std::move(text); }
    const std::string& informativeText() const { return informativeText_; }
    void setInformativeText(std::string text) { informativeText_ = std::move(text); }
    // The icon shown; none shows the platform's icon for the style.
    std::shared_ptr<Image> icon() const { return icon_; }
    void setIcon(std::shared_ptr<Image> icon) { icon_ = std::move(icon); }

    // A push button with the title, tagged 1000 plus the number of buttons
    // before it, whose target is the alert. The first answers Return, one
    // titled "Cancel" answers Escape.
    std::shared_ptr<Button> addButtonWithTitle(std::string title);
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    bool showsSuppressionButton() const { return showsSuppressionButton_; }
    void setShowsSuppressionButton(bool shows) { showsSuppressionButton_ = shows; }
    // The check box under the text, made on first use (titled
    // "Do not show this message again"); shown only while
    // showsSuppressionButton is on.
    std::shared_ptr<Button> suppressionButton();

    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }

    // The alert's own window, whose content view holds the icon, the texts,
    // the accessory view, the check box and the buttons after layout().
    std::shared_ptr<Window> window() const { return window_; }
    // Places everything in the window and sizes it; an alert without
    // buttons gets an "OK" button first.
    void layout();

    // Shows the window application-modal until a button is pressed (the
    // scripted user answers) and answers that button's code.
    ModalResponse runModal();
    // Shows the window as a sheet on the other window; pressing a button
    // ends the sheet, and the completion gets the button's code.
    void beginSheetModalForWindow(const std::shared_ptr<Window>& window,
                                  std::function<void(ModalResponse)> completion = {});

    std::string className() const override { return "Alert"; }

private:
    void buttonPressed(const std::shared_ptr<Object>& sender);

    AlertStyle style_ = AlertStyle::warning;
    std::string messageText_ = "Alert";
    std::string informativeText_;
    std::shared_ptr<Image> icon_;
    std::vector<std::shared_ptr<Button>> buttons_;
    bool showsSuppressionButton_ = false;
    std::shared_ptr<Button> suppressionButton_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<Window> window_;
};

using AlertPtr = std::shared_ptr<Alert>;

// What the scripted user does in an alert that runs modal or as a blocking
// sheet: after `delay` seconds, sets the suppression check box (when a
// state is given) and presses the button that answers `code`.
ORVEXSDKKIT_EXPORT UserAction pressAlertButton(ModalResponse code,
                                               std::optional<ControlStateValue> suppressionState = std::nullopt,
                                               double delay = 0);

// The alert whose window this is; none for other windows.
ORVEXSDKKIT_EXPORT std::shared_ptr<Alert> alertOfWindow(const Window& window);

}  // namespace platform
