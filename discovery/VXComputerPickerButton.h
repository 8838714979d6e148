#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/discovery/VXComputerPickerResultHandler.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

// The small button beside a computer-name field that opens the computer
// picker: a click runs a pick on the button's window with its settings and
// hands a confirmed result to its result handler. A click does nothing
// until both are assigned and the button is in a window. It draws as an
// accessory button. Create it with platform::create, which makes it its own
// target.
class ORVEXSDKKIT_EXPORT VXComputerPickerButton : public platform::Button {
public:
    static inline const platform::Selector clickAction = "buttonAction:";

    VXComputerPickerButton();
    explicit VXComputerPickerButton(platform::Rect frame);
    // From an archive: the button's keys, then the same cell set-up.
    explicit VXComputerPickerButton(platform::ArchiveDecoder& decoder);
    // As made from an interface definition with this cell: a plain button
    // cell is turned into an accessory button cell made from it, an
    // accessory cell stays, and anything else (or none) gives way to a new
    // accessory cell.
    VXComputerPickerButton(platform::Rect frame, platform::CellPtr cell);
    ~VXComputerPickerButton() override;
    void setUp() override;

    virtual std::shared_ptr<VXComputerPickerSettings> settings() const { return settings_; }
    virtual void setSettings(std::shared_ptr<VXComputerPickerSettings> settings) { settings_ = std::move(settings); }
    virtual VXComputerPickerResultHandlerPtr resultHandler() const { return resultHandler_; }
    virtual void setResultHandler(VXComputerPickerResultHandlerPtr handler) { resultHandler_ = std::move(handler); }
    virtual void configure(std::shared_ptr<VXComputerPickerSettings> settings,
                           VXComputerPickerResultHandlerPtr resultHandler);
    // The click: a pick through the published registry's services.
    virtual void buttonAction(const std::shared_ptr<platform::Object>& sender);

    std::string className() const override { return "VXComputerPickerButton"; }

private:
    void installCell();

    std::shared_ptr<VXComputerPickerSettings> settings_;
    VXComputerPickerResultHandlerPtr resultHandler_;
};

using VXComputerPickerButtonPtr = std::shared_ptr<VXComputerPickerButton>;
