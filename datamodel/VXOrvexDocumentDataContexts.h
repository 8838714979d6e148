#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The two data contexts the framework hands to the host: a temporary access,
// and an unsafe-reflection access that carries an authentication object.

#include <memory>
#include <string>

#include <OrvexSDKKit/datamodel/VXDataContext.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataContextType.h>

class ORVEXSDKKIT_EXPORT VXOrvexDocumentTemporaryDataContext : public VXDataContext {
public:
    explicit VXOrvexDocumentTemporaryDataContext(std::string localizedReason);

    // One temporary context with an empty reason, for the whole process.
    static const std::shared_ptr<VXOrvexDocumentTemporaryDataContext>& shared();

    std::shared_ptr<VXDataContextType> type() const override;
    std::string localizedReason() const override;
    // Always nothing.
    std::shared_ptr<platform::Object> data() const override;

private:
    std::string localizedReason_;
};

class ORVEXSDKKIT_EXPORT VXOrvexDocumentUnsafeReflectionDataContext : public VXDataContext {
public:
    VXOrvexDocumentUnsafeReflectionDataContext(std::string localizedReason,
                                               std::shared_ptr<platform::Object> authentication);

    std::shared_ptr<VXDataContextType> type() const override;
    std::string localizedReason() const override;
    // The authentication object given at creation, or nothing.
    std::shared_ptr<platform::Object> data() const override;

private:
    std::string localizedReason_;
    std::shared_ptr<platform::Object> authentication_;
};
