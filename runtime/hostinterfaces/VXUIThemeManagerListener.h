#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXUITheme.h>

class VXUIThemeManagerProtocol;

// Told by the host's theme manager when the effective theme changes.
class ORVEXSDKKIT_EXPORT VXUIThemeManagerListener {
public:
    virtual ~VXUIThemeManagerListener() = default;

    virtual void uiThemeManager(const std::shared_ptr<VXUIThemeManagerProtocol>& manager, VXUITheme theme) = 0;
};
