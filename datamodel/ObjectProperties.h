#pragma once

// Objects (the base of folders and connections) and configuration elements
// (the base of credentials).

#include "datamodel/BaseObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

// A root of its own: the base object's keys are not reachable through it.
struct Object {
    Object() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Object.inc"
#undef VX_PROPERTY
};

struct ConfigElement {
    ConfigElement() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/ConfigElement.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Object : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Object.inc"
#undef VX_PROPERTY
};

class ConfigElement : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/ConfigElement.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
