#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXPasswordGenerator.h>
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettings.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>

// What both fancy password fields offer: bullets or plain text, the reveal,
// generator and copy buttons, and the switches a host turns.
class ORVEXSDKKIT_EXPORT VXFancyPasswordFieldProtocol {
public:
    virtual ~VXFancyPasswordFieldProtocol() = default;

    // Bullets (true) or the text (false). May be set from any thread: the
    // change is applied on the main thread while the caller waits, so the
    // main thread must not be waiting for the caller.
    virtual bool isShowingBullets() const = 0;
    virtual void setIsShowingBullets(bool value) = 0;
    virtual platform::ButtonPtr toggleButton() const = 0;
    virtual void setToggleButton(platform::ButtonPtr button) = 0;
    virtual platform::ButtonPtr passwordGeneratorButton() const = 0;
    virtual void setPasswordGeneratorButton(platform::ButtonPtr button) = 0;
    virtual platform::ButtonPtr copyButton() const = 0;
    virtual void setCopyButton(platform::ButtonPtr button) = 0;
    // Setting one on makes the field create its button; off removes it.
    virtual bool hasToggleButton() const = 0;
    virtual void setHasToggleButton(bool value) = 0;
    virtual bool hasPasswordGeneratorButton() const = 0;
    virtual void setHasPasswordGeneratorButton(bool value) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool value) = 0;
    virtual bool isEditable() const = 0;
    virtual void setEditable(bool value) = 0;
    virtual bool isHidden() const = 0;
    virtual void setHidden(bool value) = 0;
    virtual void toggleShowingBullets() = 0;
};

// How a host takes part in generating passwords for a fancy field.
class ORVEXSDKKIT_EXPORT VXFancyPasswordFieldGeneratorDelegate {
public:
    virtual ~VXFancyPasswordFieldGeneratorDelegate() = default;
    // Where the settings popover starts; never none.
    virtual VXPasswordGeneratorSettingsPtr fancyPasswordFieldGeneratorSettings(VXFancyPasswordFieldProtocol& field) = 0;
    // A generator for settings the user accepted; none generates nothing.
    virtual std::shared_ptr<VXPasswordGenerator> fancyPasswordFieldGeneratorWithSettings(
        VXFancyPasswordFieldProtocol& field, const VXPasswordGeneratorSettingsPtr& settings) = 0;
    // A password was generated with the settings.
    virtual void fancyPasswordFieldGeneratorSettingsDidChange(VXFancyPasswordFieldProtocol& field,
                                                              const VXPasswordGeneratorSettingsPtr& settings) = 0;
};

using VXFancyPasswordFieldGeneratorDelegatePtr = std::shared_ptr<VXFancyPasswordFieldGeneratorDelegate>;
