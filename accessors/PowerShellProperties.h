#pragma once

// PowerShell connections: a management kind by name, a Connection by descent.

#include "accessors/ManagementProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::Management::PowerShell : Connection {
    PowerShell() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/PowerShell.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::Management::PowerShell : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/PowerShell.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
