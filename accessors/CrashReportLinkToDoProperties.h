#pragma once

// Crash reports, links and to-do items.

#include "datamodel/BaseObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

struct CrashReport : Base {
    CrashReport() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/CrashReport.inc"
#undef VX_PROPERTY
};

// The link keys are a root of their own: the base keys are not reachable
// through them.
struct Link {
    Link() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/Link.inc"
#undef VX_PROPERTY
};

struct ToDo : Base {
    ToDo() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/ToDo.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class CrashReport : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/CrashReport.inc"
#undef VX_PROPERTY
};

class Link : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/Link.inc"
#undef VX_PROPERTY
};

class ToDo : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/ToDo.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
