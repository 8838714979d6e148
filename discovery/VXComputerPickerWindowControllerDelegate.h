#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

class VXComputerPickerWindowController;

// Follows the user's decision in the computer picker; implemented by the host.
class ORVEXSDKKIT_EXPORT VXComputerPickerWindowControllerDelegate {
public:
    virtual ~VXComputerPickerWindowControllerDelegate() = default;
    virtual void computerPickerWindowControllerDidClickOK(VXComputerPickerWindowController& windowController) = 0;
    virtual void computerPickerWindowControllerDidClickCancel(VXComputerPickerWindowController& windowController) = 0;
};
