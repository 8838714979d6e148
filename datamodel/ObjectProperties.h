#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Objects (the base of folders and connections) and configuration elements
// (the base of credentials).

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

// A root of its own: the base object's keys are not reachable through it.
struct ORVEXSDKKIT_EXPORT Object {
    Object() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Object.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT ConfigElement {
    ConfigElement() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/ConfigElement.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Object : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Object.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT ConfigElement : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/ConfigElement.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
