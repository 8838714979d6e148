/*
 * Completes the two RemoteDesktop types that Connection declares, one for keys and one for
 * accessors. The table is included once in each, with VX_PROPERTY deciding what a row becomes.
 */
#pragma once

// Remote desktop connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::RemoteDesktop : Connection {
    RemoteDesktop() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/RemoteDesktop.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::RemoteDesktop : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/RemoteDesktop.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
