/*
 * Turns the rows of the App table into definitions for Connection::App.
 */
#include <OrvexSDKKit/accessors/AppConnectionProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::App, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/App.inc>
#undef VX_PROPERTY
