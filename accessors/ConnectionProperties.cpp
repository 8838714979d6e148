/*
 * Supplies the definitions for the rows that the connection kinds inherit.
 */
#include <OrvexSDKKit/accessors/ConnectionProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Connection.inc>
#undef VX_PROPERTY
