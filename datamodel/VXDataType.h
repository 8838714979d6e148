#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXStringWrapper.h>

class VXOrvexDocumentDataType;

// The exact type of a document object ("folder", "webConnection").
class ORVEXSDKKIT_EXPORT VXDataType : public VXStringWrapper {
public:
    using VXStringWrapper::VXStringWrapper;

    // The value with the empty string, one object for the whole process.
    static const std::shared_ptr<VXDataType>& none();

    // The catalogue of the document model's types.
    using orvexDocument = VXOrvexDocumentDataType;
};
