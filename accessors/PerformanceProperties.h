/*
 * Gives performance connections a key scope and an accessor class, both filled from one table.
 * Each extends the Connection of its own namespace, whose header has to be included first because
 * it declares the nested name.
 */
#pragma once

// Performance view connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::Performance : Connection {
    Performance() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/Performance.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::Performance : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/Performance.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
