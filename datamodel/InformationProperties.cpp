/*
 * Defines the information object's keys and accessors from its table.
 */
#include <OrvexSDKKit/datamodel/InformationProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Information, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Information.inc>
#undef VX_PROPERTY
