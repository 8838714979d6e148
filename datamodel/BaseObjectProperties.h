#pragma once

// Properties that every document object has, whatever its type, and the key
// of the document store.

#include <string>

#include "datamodel/VXDataPropertyAccessor.h"
#include "datamodel/VXDataPropertyKit.h"

namespace VXDataKeys::OrvexDocument {

// The document store's only key; the store has no accessor class.
struct Store {
    Store() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Store.inc"
#undef VX_PROPERTY
};

struct Base {
    Base() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Base.inc"
#undef VX_PROPERTY

    // Values the host computes and hands out only inside an unsafe-reflection
    // data context; they are not among the base's own keys.
    struct UnsafeReflection {
        UnsafeReflection() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/UnsafeReflection.inc"
#undef VX_PROPERTY
    };
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

// The accessor every other document accessor derives from, and the one the
// factory gives for a data type it has no class for.
class Base : public VXDataPropertyAccessors::Base {
public:
    using VXDataPropertyAccessors::Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Base.inc"
#include "datamodel/tables/UnsafeReflection.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
