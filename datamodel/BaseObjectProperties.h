#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Properties that every document object has, whatever its type, and the key
// of the document store.

#include <string>

#include <OrvexSDKKit/datamodel/VXDataPropertyAccessor.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyKit.h>

namespace VXDataKeys::OrvexDocument {

// The document store's only key; the store has no accessor class.
struct ORVEXSDKKIT_EXPORT Store {
    Store() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Store.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Base {
    Base() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Base.inc>
#undef VX_PROPERTY

    // Values the host computes and hands out only inside an unsafe-reflection
    // data context; they are not among the base's own keys.
    struct UnsafeReflection {
        UnsafeReflection() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/UnsafeReflection.inc>
#undef VX_PROPERTY
    };
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

// The accessor every other document accessor derives from, and the one the
// factory gives for a data type it has no class for.
class ORVEXSDKKIT_EXPORT Base : public VXDataPropertyAccessors::Base {
public:
    using VXDataPropertyAccessors::Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Base.inc>
#include <OrvexSDKKit/datamodel/tables/UnsafeReflection.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
