#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/controls/VXFancyPasswordFieldProtocol.h>
#include <OrvexSDKKit/controls/VXFancyPasswordFieldResources.h>
#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/core/VXLocalizer.h>

// What the two fancy password fields share.
namespace VXFancyPasswordFieldDetail {

inline const platform::Selector toggleButtonAction = "toggleButton_action:";
inline const platform::Selector passwordGeneratorButtonAction = "passwordGeneratorButton_action:";
inline const platform::Selector copyButtonAction = "copyButton_action:";

// The three button actions, each running its step on the field.
void registerButtonActions(platform::Object& field, std::function<void()> toggle, std::function<void()> generate,
                           std::function<void()> copy);

// The class-wide values of one fancy field class, starting from the shared
// defaults; a host may set them from any thread. Every field needs a
// localizer and resources, so setting none of either puts the starting
// value back; no generator delegate means nobody generates.
struct ClassDefaults {
    ClassDefaults();
    void setLocalizer(VXLocalizerPtr value);
    void setResources(VXFancyPasswordFieldResourcesPtr value);
    std::atomic<VXLocalizerPtr> localizer;
    std::atomic<VXFancyPasswordFieldResourcesPtr> resources;
    std::atomic<VXFancyPasswordFieldGeneratorDelegatePtr> generatorDelegate;
};

// Answers the same settings to every field until a field reports others,
// and a built-in generator for any settings; one for the process.
const VXFancyPasswordFieldGeneratorDelegatePtr& defaultGeneratorDelegate();

// The strength display every fancy field starts with, in the resources'
// colours and labels.
void setUpPasswordField(VXPasswordField& field, const VXFancyPasswordFieldResources& resources);
// The toggle button names what a click does and is on while bullets show.
void showBulletsStateOn(platform::Button& toggle, bool showingBullets, VXLocalizer& localizer);
std::string toggleButtonToolTip(bool showingBullets, VXLocalizer& localizer);
std::string generatorButtonToolTip(VXLocalizer& localizer);
// A square accessory button with the look both fields give theirs.
platform::ButtonPtr makeAccessoryButton(platform::Rect frame, const std::string& toolTip,
                                        const platform::ImagePtr& image, platform::ControlStateValue state);
// Forgets the installed button: it loses target and action, and leaves its
// superview when the field made it.
void uninstallButton(platform::ButtonPtr& installed, bool addedAutomatically);
void installButton(platform::ButtonPtr& slot, platform::ButtonPtr button, bool addedAutomatically,
                   const std::shared_ptr<platform::Object>& target, const platform::Selector& action);
// Asks the delegate for a generator for the settings and, when it gives
// one, writes a new password through the setter and tells the delegate.
void generatePassword(VXFancyPasswordFieldProtocol& field,
                      const std::function<VXFancyPasswordFieldGeneratorDelegatePtr()>& generatorDelegate,
                      const VXPasswordGeneratorSettingsPtr& settings,
                      const std::function<void(std::string)>& setPassword);
// The text on the general pasteboard, marked as concealed so that clipboard
// managers keep no copy of it.
void copyPassword(const std::string& text);
// Runs the change on the main thread, waiting for it when called elsewhere;
// nothing when the field is gone by then.
void applyOnMainThread(const std::weak_ptr<platform::Object>& field, const std::function<void()>& apply);

}  // namespace VXFancyPasswordFieldDetail
