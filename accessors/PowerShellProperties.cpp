/*
 * Turns the rows of the PowerShell table into definitions for Connection::Management::PowerShell.
 */
#include <OrvexSDKKit/accessors/PowerShellProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::PowerShell, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/PowerShell.inc>
#undef VX_PROPERTY
