/*
 * Defines the keys and accessors of folders and dynamic folders, each from its own table; the
 * trash has no rows to define.
 */
#include <OrvexSDKKit/datamodel/FolderProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Folder, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Folder.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Folder::DynamicFolder, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/DynamicFolder.inc>
#undef VX_PROPERTY
