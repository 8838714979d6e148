#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

namespace platform {

// The running system's user-interface library version number, as the
// platform publishes one per release. The model stands for a current release
// (2575); tests and hosts set another to try other releases.
class ORVEXSDKKIT_EXPORT SystemVersion {
public:
    static constexpr double defaultAppKitVersionNumber = 2575;
    static double appKitVersionNumber();
    static void setAppKitVersionNumber(double number);
};

}  // namespace platform
