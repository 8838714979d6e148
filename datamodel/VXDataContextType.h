#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXStringWrapper.h>

class VXOrvexDocumentDataContextType;

// The kind of a data access that the framework announces to the host with a
// context-scoped container call.
class ORVEXSDKKIT_EXPORT VXDataContextType : public VXStringWrapper {
public:
    using VXStringWrapper::VXStringWrapper;

    // The value with the empty string, one object for the whole process.
    static const std::shared_ptr<VXDataContextType>& none();

    // The document model's kinds of access.
    using orvexDocument = VXOrvexDocumentDataContextType;
};
