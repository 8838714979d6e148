#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

class VXComputerPickerViewController;

// Hears of a double click that confirms the pick; the framework's own.
class ORVEXSDKKIT_EXPORT VXComputerPickerViewControllerDelegate {
public:
    virtual ~VXComputerPickerViewControllerDelegate() = default;
    virtual void computerPickerViewControllerDidDoubleClick(VXComputerPickerViewController& viewController) = 0;
};
