#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/datamodel/VXDataKind.h>
#include <OrvexSDKKit/platform/base/Object.h>

// Every predefined coarse kind of document object, in declaration order.
#define VX_ORVEX_DOCUMENT_DATA_KINDS(X) X(base) X(folder) X(credential) X(task) X(todo) X(gateway) X(connection)

// The catalogue of the document's object kinds, reached as
// VXDataKind::orvexDocument; shaped like the data-type catalogue.
class ORVEXSDKKIT_EXPORT VXOrvexDocumentDataKind : public platform::Object {
public:
    using Constant = std::shared_ptr<VXDataKind>;

#define VX_DECLARE_DATA_KIND(name) static const Constant& name();
    VX_ORVEX_DOCUMENT_DATA_KINDS(VX_DECLARE_DATA_KIND)
#undef VX_DECLARE_DATA_KIND

    void setUp() override;
};
