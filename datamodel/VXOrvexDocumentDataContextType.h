#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/datamodel/VXDataContextType.h>
#include <OrvexSDKKit/platform/base/Object.h>

// The document model's kinds of data access. Reached as
// VXDataContextType::orvexDocument. The constants are class-level; an
// instance holds nothing but answers them through dispatch as well.
class ORVEXSDKKIT_EXPORT VXOrvexDocumentDataContextType : public platform::Object {
public:
    // "temporary"
    static const std::shared_ptr<VXDataContextType>& temporary();
    // "unsafeReflection"
    static const std::shared_ptr<VXDataContextType>& unsafeReflection();

    void setUp() override;
};
