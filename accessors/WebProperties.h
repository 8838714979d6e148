/*
 * Completes the key scope and the accessor class that Connection declares under the name Web. Both
 * read the same table, so a row changed there changes the key and the accessor together, with no
 * edit here.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Web connections.

#include <OrvexSDKKit/accessors/ConnectionProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Connection::Web : Connection {
    Web() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Web.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Connection::Web : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Web.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
