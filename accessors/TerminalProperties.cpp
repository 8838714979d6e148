#include "accessors/TerminalProperties.h"

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Terminal, __VA_ARGS__)
#include "accessors/tables/TerminalEmulation.inc"
#include "accessors/tables/TerminalDisplay.inc"
#include "accessors/tables/TerminalInput.inc"
#include "accessors/tables/TerminalSSH.inc"
#undef VX_PROPERTY
