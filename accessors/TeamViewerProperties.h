/*
 * Pairs a key scope with an accessor class for TeamViewer connections. Both are filled from the
 * same table, so neither can gain a row without the other, and both inherit Connection's rows.
 */
#pragma once

// TeamViewer connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::TeamViewer : Connection {
    TeamViewer() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/TeamViewer.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::TeamViewer : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/TeamViewer.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
