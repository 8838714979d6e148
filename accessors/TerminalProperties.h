#pragma once

// Terminal and SSH connections: one class over four tables.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::Terminal : Connection {
    Terminal() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/TerminalEmulation.inc"
#include "accessors/tables/TerminalDisplay.inc"
#include "accessors/tables/TerminalInput.inc"
#include "accessors/tables/TerminalSSH.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::Terminal : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/TerminalEmulation.inc"
#include "accessors/tables/TerminalDisplay.inc"
#include "accessors/tables/TerminalInput.inc"
#include "accessors/tables/TerminalSSH.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
