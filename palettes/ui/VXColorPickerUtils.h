#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

// The identifiers under which the colour picker list makes its items and headers.
class ORVEXSDKKIT_EXPORT VXColorPickerUtils {
public:
    VXColorPickerUtils() = delete;
    static const std::string& colorPickerViewItemIdentifier();
    static const std::string& colorPickerLabeledViewItemIdentifier();
    static const std::string& colorPickerHeaderViewIdentifier();
    static const std::string& colorPickerHiddenViewItemIdentifier();
};
