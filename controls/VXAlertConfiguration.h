#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/controls/VXAlert.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>

namespace platform {
class Alert;
class Button;
class Image;
class View;
}  // namespace platform

// One button of an alert. Its title is shown as it is, not localized.
class ORVEXSDKKIT_EXPORT VXAlert::Button : public platform::Object {
public:
    // The slot a button occupies.
    enum class Index : std::int64_t { none = 0, first = 1, second = 2, third = 3 };
    static std::optional<Index> IndexFromRawValue(std::int64_t rawValue);

    explicit Button(std::string title, bool hasDestructiveAction = false);
    Button() = delete;

    const std::string& title() const { return title_; }
    bool hasDestructiveAction() const { return hasDestructiveAction_; }
    // The platform button made for this button when an alert was last built
    // from a configuration that holds it.
    std::shared_ptr<platform::Button> nsButton() const { return nsButton_.lock(); }
    void setNsButton(const std::shared_ptr<platform::Button>& button) { nsButton_ = button; }
    // None until a configuration places the button in a slot.
    Index index() const { return index_; }
    void setIndex(Index index) { index_ = index; }

    std::string className() const override { return "VXAlertButton"; }

private:
    std::string title_;
    bool hasDestructiveAction_;
    std::weak_ptr<platform::Button> nsButton_;
    Index index_ = Index::none;
};

// What an alert shows: its style, headline (title) and text (message), up
// to three buttons, the suppression check box, an icon, an accessory view
// and the view that should have the focus first. Placing a button in a slot
// gives it that slot's index; emptying a slot changes no index.
class ORVEXSDKKIT_EXPORT VXAlert::Configuration : public platform::Object {
public:
    // The template alert's style and texts, and one button "OK" (localized).
    Configuration();

    static ConfigurationPtr information(const std::string& message);
    static ConfigurationPtr information(const std::string& message, const std::string& firstButtonTitle);
    static ConfigurationPtr information(const std::string& message, const std::string& firstButtonTitle,
                                        const std::string& secondButtonTitle);
    static ConfigurationPtr warning(const std::string& message);
    static ConfigurationPtr warning(const std::string& message, const std::string& firstButtonTitle);
    static ConfigurationPtr warning(const std::string& message, const std::string& firstButtonTitle,
                                    const std::string& secondButtonTitle);
    static ConfigurationPtr critical(const std::string& message);
    static ConfigurationPtr critical(const std::string& message, const std::string& firstButtonTitle);
    static ConfigurationPtr critical(const std::string& message, const std::string& firstButtonTitle,
                                     const std::string& secondButtonTitle);
    // The same three as critical.
    static ConfigurationPtr error(const std::string& message);
    static ConfigurationPtr error(const std::string& message, const std::string& firstButtonTitle);
    static ConfigurationPtr error(const std::string& message, const std::string& firstButtonTitle,
                                  const std::string& secondButtonTitle);

    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }

    // Never empty: setting none stops the program.
    const ButtonPtr& firstButton() const { return firstButton_; }
    void setFirstButton(ButtonPtr button);
    const ButtonPtr& secondButton() const { return secondButton_; }
    void setSecondButton(ButtonPtr button);
    const ButtonPtr& thirdButton() const { return thirdButton_; }
    void setThirdButton(ButtonPtr button);

    bool showSuppressionButton() const { return showSuppressionButton_; }
    void setShowSuppressionButton(bool show) { showSuppressionButton_ = show; }
    const std::optional<std::string>& suppressionButtonTitle() const { return suppressionButtonTitle_; }
    void setSuppressionButtonTitle(std::optional<std::string> title) { suppressionButtonTitle_ = std::move(title); }
    const std::shared_ptr<platform::Image>& customIcon() const { return customIcon_; }
    void setCustomIcon(std::shared_ptr<platform::Image> icon) { customIcon_ = std::move(icon); }
    const std::shared_ptr<platform::View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<platform::View> view) { accessoryView_ = std::move(view); }
    const std::shared_ptr<platform::View>& initialFirstResponder() const { return initialFirstResponder_; }
    void setInitialFirstResponder(std::shared_ptr<platform::View> view) { initialFirstResponder_ = std::move(view); }

    std::string className() const override { return "VXAlertConfiguration"; }

private:
    Style style_;
    std::string title_;
    std::string message_;
    ButtonPtr firstButton_;
    ButtonPtr secondButton_;
    ButtonPtr thirdButton_;
    bool showSuppressionButton_ = false;
    std::optional<std::string> suppressionButtonTitle_;
    std::shared_ptr<platform::Image> customIcon_;
    std::shared_ptr<platform::View> accessoryView_;
    std::shared_ptr<platform::View> initialFirstResponder_;
};

// The answer to an alert: the configured button that closed it and the
// state of the suppression check box.
class ORVEXSDKKIT_EXPORT VXAlert::Result : public platform::Object {
public:
    // Takes the button's index as it is now.
    Result(ButtonPtr pressedButton, bool suppressionButtonState);
    Result() = delete;

    // The result of a platform alert built from the configuration that
    // answered the code. The buttons are read from the configuration's slots
    // now: 1000 is the first slot, and each code after it the next slot the
    // alert was built with, so a third button added without a second still
    // answers with the third. Other codes answer no button. The check box
    // counts when it is on or mixed.
    static ResultPtr withResponse(platform::Alert& alert, const Configuration& configuration,
                                  platform::ModalResponse response);

    const ButtonPtr& pressedButton() const { return pressedButton_; }
    Button::Index pressedButtonIndex() const { return pressedButtonIndex_; }
    bool suppressionButtonState() const { return suppressionButtonState_; }

    std::string className() const override { return "VXAlertResult"; }

private:
    ButtonPtr pressedButton_;
    Button::Index pressedButtonIndex_;
    bool suppressionButtonState_;
};
