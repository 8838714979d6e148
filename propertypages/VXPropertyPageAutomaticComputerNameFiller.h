#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

// Fills an empty computer-name field with the display name when the focus
// moves into it, as the computer name is so often the same text. It
// watches the updates of the one window both fields are in.
class ORVEXSDKKIT_EXPORT VXPropertyPageAutomaticComputerNameFiller : public platform::Object {
public:
    // None unless both fields are in a window, and in the same one.
    static std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> make(
        const std::shared_ptr<platform::TextField>& displayNameField,
        const std::shared_ptr<platform::TextField>& computerNameField);

    VXPropertyPageAutomaticComputerNameFiller(std::shared_ptr<platform::TextField> displayNameField,
                                              std::shared_ptr<platform::TextField> computerNameField);

    const std::shared_ptr<platform::TextField>& displayNameField() const { return displayNameField_; }
    const std::shared_ptr<platform::TextField>& computerNameField() const { return computerNameField_; }

    void windowDidUpdate(const platform::Notification& notification);

    std::string className() const override { return "VXPropertyPageAutomaticComputerNameFiller"; }

private:
    std::weak_ptr<platform::Responder> previousFirstResponder_;
    std::shared_ptr<platform::TextField> displayNameField_;
    std::shared_ptr<platform::TextField> computerNameField_;
    // Ends the observation when the filler goes.
    platform::NotificationCenter::ObservationPtr observation_;
};
