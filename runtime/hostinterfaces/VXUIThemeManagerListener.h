#pragma once

#include <memory>

#include "runtime/hostinterfaces/VXUITheme.h"

class VXUIThemeManagerProtocol;

// Told by the host's theme manager when the effective theme changes.
class VXUIThemeManagerListener {
public:
    virtual ~VXUIThemeManagerListener() = default;

    virtual void uiThemeManager(const std::shared_ptr<VXUIThemeManagerProtocol>& manager,
                                VXUITheme theme) = 0;
};
