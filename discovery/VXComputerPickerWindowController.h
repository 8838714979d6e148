#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerDelegate.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerResources.h>
#include <OrvexSDKKit/discovery/VXComputerPickerWindowControllerDelegate.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/windows/WindowController.h>

// The computer picker's window: the picker view in a placeholder, with OK
// and Cancel, run as a sheet on its parent window (or as a plain window)
// in a modal loop of its own until the user decides. The main run loop
// keeps running inside, so discovery and searching go on. Create it with
// platform::create; one pick each; main thread only.
class ORVEXSDKKIT_EXPORT VXComputerPickerWindowController : public platform::WindowController,
                                                            public VXComputerPickerViewControllerDelegate {
public:
    static constexpr const char* interfaceName = "VXComputerPickerWindow";
    static inline const platform::Selector okAction = "buttonOK_action:";
    static inline const platform::Selector cancelAction = "buttonCancel_action:";
    // The user's decision, as the platform's modal responses.
    static constexpr std::int64_t undecided = -1002;
    static constexpr std::int64_t confirmed = -1000;
    static constexpr std::int64_t cancelled = -1001;

    // What the interface definition connects.
    struct Outlets {
        std::weak_ptr<platform::View> viewPlaceholder;
        std::weak_ptr<platform::Button> buttonCancel;
        std::weak_ptr<platform::Button> buttonOK;
    };

    VXComputerPickerWindowController() = delete;
    VXComputerPickerWindowController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                                     VXComputerPickerViewControllerResources::Ptr resources);
    ~VXComputerPickerWindowController() override;
    void setUp() override;

    std::string windowNibName() const override { return interfaceName; }
    // The framework's bundle, which holds the window's interface file.
    std::shared_ptr<platform::Bundle> windowNibBundle() const override;
    void windowDidLoad() override;

    // The picker view's result, or the empty text without one.
    virtual std::string hosts() const;
    // Shows ";"-separated entries one per line in the custom tab; dropped
    // without a picker view.
    virtual void setHosts(const std::string& hosts);
    virtual std::shared_ptr<VXComputerPickerSettings> settings() const { return settings_; }
    // Loads the window and builds a new picker view for the settings in
    // place of the old one.
    virtual void setSettings(std::shared_ptr<VXComputerPickerSettings> settings);
    virtual std::shared_ptr<VXComputerPickerWindowControllerDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<VXComputerPickerWindowControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Shows the picker on the parent window (or the frontmost one) and
    // waits for the user: the result text after OK, nothing after Cancel or
    // without a window. A host that stops the modal session from outside
    // ends the pick as Cancel does.
    std::optional<std::string> runAsModalSheet(const std::shared_ptr<platform::Window>& parentWindow);

    void buttonOK_action(const std::shared_ptr<platform::Object>& sender);
    void buttonCancel_action(const std::shared_ptr<platform::Object>& sender);
    void computerPickerViewControllerDidDoubleClick(VXComputerPickerViewController& viewController) override;

    const VXLocalizerPtr& localizer() const { return localizer_; }
    const VXLoggerPtr& logger() const { return logger_; }
    const VXComputerPickerViewControllerResources::Ptr& resources() const { return resources_; }
    const VXComputerPickerViewControllerPtr& viewController() const { return viewController_; }
    std::int64_t modalVal() const { return modalVal_; }
    Outlets& outlets() { return outlets_; }
    const Outlets& outlets() const { return outlets_; }

    std::string className() const override { return "VXComputerPickerWindowController"; }

private:
    void decide(std::int64_t value);
    void dropViewController();

    VXLocalizerPtr localizer_;
    VXLoggerPtr logger_;
    VXComputerPickerViewControllerResources::Ptr resources_;
    std::shared_ptr<VXComputerPickerSettings> settings_;
    std::weak_ptr<VXComputerPickerWindowControllerDelegate> delegate_;
    VXComputerPickerViewControllerPtr viewController_;
    bool didLoad_ = false;
    std::int64_t modalVal_ = undecided;
    Outlets outlets_;
};

using VXComputerPickerWindowControllerPtr = std::shared_ptr<VXComputerPickerWindowController>;
