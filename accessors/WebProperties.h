#pragma once

// Web connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::Web : Connection {
    Web() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/Web.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::Web : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/Web.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
