/*
 * Defines the table rows of three sibling document types in one place.
 */
#include <OrvexSDKKit/accessors/CrashReportLinkToDoProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(CrashReport, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/CrashReport.inc>
#undef VX_PROPERTY

// Bound afresh for each table, because the class name is part of the expansion.
#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Link, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Link.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(ToDo, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/ToDo.inc>
#undef VX_PROPERTY
