#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Folders and their two kinds without a file of their own: dynamic folders
// and the trash. Documents are folders too (DocumentProperties.h).

#include <OrvexSDKKit/datamodel/ObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Folder : Object {
    Folder() = delete;
    struct Document;
    struct DynamicFolder;
    struct Trash;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Folder.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Folder::DynamicFolder : Folder {
    DynamicFolder() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/DynamicFolder.inc>
#undef VX_PROPERTY
};

// Declares no key of its own.
struct ORVEXSDKKIT_EXPORT Folder::Trash : Folder {
    Trash() = delete;
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Folder : public Object {
public:
    using Object::Object;
    class Document;
    class DynamicFolder;
    class Trash;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Folder.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Folder::DynamicFolder : public Folder {
public:
    using Folder::Folder;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/DynamicFolder.inc>
#undef VX_PROPERTY
};

// Offers exactly the folder's members.
class ORVEXSDKKIT_EXPORT Folder::Trash : public Folder {
public:
    using Folder::Folder;
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
