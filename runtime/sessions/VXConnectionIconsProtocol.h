/*
 * A pure interface through which the host reads a session's icons without knowing how the set was
 * made. Images are returned as shared pointers, so a caller may keep one after the set itself is
 * gone. VXConnectionIcons.cpp fills slots without an image from its default icon.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Image.h>

// The eight icons a connection session hands the host.
class ORVEXSDKKIT_EXPORT VXConnectionIconsProtocol {
public:
    virtual ~VXConnectionIconsProtocol() = default;
    virtual std::shared_ptr<platform::Image> defaultIcon() const = 0;
    virtual std::shared_ptr<platform::Image> inactiveIcon() const = 0;
    virtual std::shared_ptr<platform::Image> intermediateIcon() const = 0;
    virtual std::shared_ptr<platform::Image> activeIcon() const = 0;
    virtual std::shared_ptr<platform::Image> templateIcon() const = 0;
    virtual std::shared_ptr<platform::Image> coloredInactiveIcon() const = 0;
    virtual std::shared_ptr<platform::Image> coloredIntermediateIcon() const = 0;
    virtual std::shared_ptr<platform::Image> coloredActiveIcon() const = 0;
};
