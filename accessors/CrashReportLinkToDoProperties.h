#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Crash reports, links and to-do items.

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT CrashReport : Base {
    CrashReport() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/CrashReport.inc>
#undef VX_PROPERTY
};

// The link keys are a root of their own: the base keys are not reachable
// through them.
struct ORVEXSDKKIT_EXPORT Link {
    Link() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Link.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT ToDo : Base {
    ToDo() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/ToDo.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT CrashReport : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/CrashReport.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Link : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Link.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT ToDo : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/ToDo.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
