/*
 * Defines the keys and accessors of objects and of configuration elements, each from its own
 * table.
 */
#include <OrvexSDKKit/datamodel/ObjectProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Object, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Object.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(ConfigElement, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/ConfigElement.inc>
#undef VX_PROPERTY
