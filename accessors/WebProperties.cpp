/*
 * Turns the rows of the Web table into definitions for Connection::Web.
 */
#include <OrvexSDKKit/accessors/WebProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Web, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Web.inc>
#undef VX_PROPERTY
