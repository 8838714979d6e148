/*
 * Turns the rows of the remote desktop table into definitions for Connection::RemoteDesktop.
 */
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::RemoteDesktop, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/RemoteDesktop.inc>
#undef VX_PROPERTY
