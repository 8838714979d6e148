/*
 * Defines the keys of the store, and the keys and accessors common to document objects, from their
 * tables.
 */
#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

// The store has keys but no accessor class, hence void in that place.
#define VX_PROPERTY(...) VX_DEFINE_ROW(VXDataKeys::OrvexDocument::Store, void, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Store.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Base, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Base.inc>
#undef VX_PROPERTY

// Spelled out in full because these keys sit in a nested struct while their accessors are members
// of Base itself.
#define VX_PROPERTY(...)                                                                                           \
    VX_DEFINE_ROW(VXDataKeys::OrvexDocument::Base::UnsafeReflection, VXDataPropertyAccessors::OrvexDocument::Base, \
                  __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/UnsafeReflection.inc>
#undef VX_PROPERTY
