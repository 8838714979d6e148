#include "datamodel/DocumentProperties.h"

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Folder::Document, __VA_ARGS__)
#include "datamodel/tables/Document.inc"
#undef VX_PROPERTY
