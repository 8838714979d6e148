#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The document: the folder-like object that stands for one whole document.

#include <OrvexSDKKit/datamodel/FolderProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Folder::Document : Folder {
    Document() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Document.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Folder::Document : public Folder {
public:
    using Folder::Folder;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Document.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
