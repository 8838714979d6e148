/*
 * Fills a key scope and an accessor class from the VNC table, by including it under two meanings
 * of VX_PROPERTY. Connection's own rows are inherited by both.
 */
#pragma once

// VNC connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::VNC : Connection {
    VNC() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/VNC.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::VNC : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/VNC.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
