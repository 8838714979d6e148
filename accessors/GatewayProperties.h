#pragma once

// Gateways: what every kind has, and the three kinds.

#include "datamodel/BaseObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Gateway : Base {
    Gateway() = delete;
    struct OrvexServer;
    struct SecureGateway;
    struct RemoteDesktopGateway;

#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/Gateway.inc"
#undef VX_PROPERTY
};

struct Gateway::OrvexServer : Gateway {
    OrvexServer() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/OrvexServerGateway.inc"
#undef VX_PROPERTY
};

struct Gateway::SecureGateway : Gateway {
    SecureGateway() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/SecureGateway.inc"
#undef VX_PROPERTY
};

struct Gateway::RemoteDesktopGateway : Gateway {
    RemoteDesktopGateway() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/RemoteDesktopGateway.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Gateway : public Base {
public:
    using Base::Base;
    class OrvexServer;
    class SecureGateway;
    class RemoteDesktopGateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/Gateway.inc"
#undef VX_PROPERTY
};

class Gateway::OrvexServer : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/OrvexServerGateway.inc"
#undef VX_PROPERTY
};

class Gateway::SecureGateway : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/SecureGateway.inc"
#undef VX_PROPERTY
};

class Gateway::RemoteDesktopGateway : public Gateway {
public:
    using Gateway::Gateway;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/RemoteDesktopGateway.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
