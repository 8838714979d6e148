#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The host's delegate of icon chooser buttons; the icon chooser gives it its
// members.
class ORVEXSDKKIT_EXPORT VXIconChooserButtonDelegate {
public:
    virtual ~VXIconChooserButtonDelegate() = default;
};
