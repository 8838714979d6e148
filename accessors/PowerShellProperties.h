#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// PowerShell connections: a management kind by name, a Connection by descent.

#include <OrvexSDKKit/accessors/ManagementProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Connection::Management::PowerShell : Connection {
    PowerShell() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/PowerShell.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Connection::Management::PowerShell : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/PowerShell.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
