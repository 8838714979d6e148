#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXStringWrapper.h>

class VXOrvexDocumentDataKind;

// The coarse kind of a document object ("folder", "connection").
class ORVEXSDKKIT_EXPORT VXDataKind : public VXStringWrapper {
public:
    using VXStringWrapper::VXStringWrapper;

    // The value with the empty string, one object for the whole process.
    static const std::shared_ptr<VXDataKind>& none();

    // The catalogue of the document model's kinds.
    using orvexDocument = VXOrvexDocumentDataKind;
};
