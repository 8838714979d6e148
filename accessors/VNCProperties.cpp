/*
 * Turns the rows of the VNC table into definitions for Connection::VNC.
 */
#include <OrvexSDKKit/accessors/VNCProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::VNC, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/VNC.inc>
#undef VX_PROPERTY
