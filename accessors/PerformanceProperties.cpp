/*
 * Turns the rows of the performance table into definitions for Connection::Performance.
 */
#include <OrvexSDKKit/accessors/PerformanceProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Performance, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Performance.inc>
#undef VX_PROPERTY
