#pragma once

#include "datamodel/BaseObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Information : Base {
    Information() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Information.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Information : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Information.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
