/*
 * Expands all four terminal tables for the single class Connection::Terminal, under one binding of
 * VX_PROPERTY.
 */
#include <OrvexSDKKit/accessors/TerminalProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Terminal, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TerminalEmulation.inc>
#include <OrvexSDKKit/accessors/tables/TerminalDisplay.inc>
#include <OrvexSDKKit/accessors/tables/TerminalInput.inc>
#include <OrvexSDKKit/accessors/tables/TerminalSSH.inc>
#undef VX_PROPERTY
