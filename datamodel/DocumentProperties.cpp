/*
 * Defines the document's own keys and accessors from its table.
 */
#include <OrvexSDKKit/datamodel/DocumentProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Folder::Document, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Document.inc>
#undef VX_PROPERTY
