/*
 * Interface that keeps two theme values apart, the effective one and the one from the user
 * defaults, each with its own getter and setter.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXUITheme.h>
#include <OrvexSDKKit/runtime/hostinterfaces/VXUIThemeManagerListener.h>

// The host's theme manager, handed out by its user-interface service.
class ORVEXSDKKIT_EXPORT VXUIThemeManagerProtocol {
public:
    virtual ~VXUIThemeManagerProtocol() = default;

    virtual VXUITheme effectiveUITheme() = 0;
    virtual void setEffectiveUITheme(VXUITheme theme) = 0;
    virtual VXUITheme userDefaultsUITheme() = 0;
    virtual void setUserDefaultsUITheme(VXUITheme theme) = 0;
    // Listeners are passed as shared pointers, so removal needs the pointer that was added, not an
    // equal object.
    virtual void addListener(const std::shared_ptr<VXUIThemeManagerListener>& listener) = 0;
    virtual void removeListener(const std::shared_ptr<VXUIThemeManagerListener>& listener) = 0;
};
