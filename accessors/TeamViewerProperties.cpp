/*
 * Turns the rows of the TeamViewer table into definitions for Connection::TeamViewer.
 */
#include <OrvexSDKKit/accessors/TeamViewerProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::TeamViewer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TeamViewer.inc>
#undef VX_PROPERTY
