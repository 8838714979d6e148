#pragma once

// The document: the folder-like object that stands for one whole document.

#include "datamodel/FolderProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Folder::Document : Folder {
    Document() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Document.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Folder::Document : public Folder {
public:
    using Folder::Folder;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Document.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
