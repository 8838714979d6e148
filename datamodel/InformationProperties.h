/*
 * Declares the keys of information objects and the accessor class for them from one table,
 * included twice with a different meaning of VX_PROPERTY, so a row added to the table reaches
 * both.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Information : Base {
    Information() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Information.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Information : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Information.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
