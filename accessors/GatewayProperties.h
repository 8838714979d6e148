/*
 * Declares a key scope and an accessor class for gateways in general, then one of each for the
 * three kinds. Each table is read once per namespace, so its keys and accessors stay in step. The
 * kinds derive from Gateway and so offer the shared rows as well as their own.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Gateways: what every kind has, and the three kinds.

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Gateway : Base {
    Gateway() = delete;
    // A kind needs Gateway as a complete base, which it is not until its closing brace. The kinds
    // are therefore only declared here and defined below.
    struct OrvexServer;
    struct SecureGateway;
    struct RemoteDesktopGateway;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Gateway.inc>
#undef VX_PROPERTY
};

// Public inheritance lets the shared gateway keys be named through this type as well.
struct ORVEXSDKKIT_EXPORT Gateway::OrvexServer : Gateway {
    OrvexServer() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/OrvexServerGateway.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Gateway::SecureGateway : Gateway {
    SecureGateway() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/SecureGateway.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Gateway::RemoteDesktopGateway : Gateway {
    RemoteDesktopGateway() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/RemoteDesktopGateway.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Gateway : public Base {
public:
    using Base::Base;
    // Declared inside and defined after the class, for the same reason as the key structs.
    class OrvexServer;
    class SecureGateway;
    class RemoteDesktopGateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Gateway.inc>
#undef VX_PROPERTY
};

// The inherited constructors let the accessor factory create this class straight from a container.
class ORVEXSDKKIT_EXPORT Gateway::OrvexServer : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/OrvexServerGateway.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Gateway::SecureGateway : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/SecureGateway.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Gateway::RemoteDesktopGateway : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/RemoteDesktopGateway.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
