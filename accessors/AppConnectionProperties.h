/*
 * Reads the App table twice, once for keys and once for accessors, so that one row yields both.
 * Either type also has what Connection has, by inheritance.
 */
#pragma once

// External application connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::App : Connection {
    App() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/App.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::App : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/App.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
