/*
 * Implements two context objects that each pair a reason text with a type constant and a payload.
 * A receiver tells them apart by type(), and only the unsafe-reflection context can return a
 * payload from data().
 */
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataContexts.h>

VXOrvexDocumentTemporaryDataContext::VXOrvexDocumentTemporaryDataContext(std::string localizedReason)
    : localizedReason_(std::move(localizedReason)) {}

const std::shared_ptr<VXOrvexDocumentTemporaryDataContext>& VXOrvexDocumentTemporaryDataContext::shared() {
    // The pointer itself is allocated on the heap and never deleted, so the returned reference
    // stays valid even while other statics are being destroyed at exit.
    static auto& shared = *new std::shared_ptr<VXOrvexDocumentTemporaryDataContext>(
        std::make_shared<VXOrvexDocumentTemporaryDataContext>(""));
    return shared;
}

std::shared_ptr<VXDataContextType> VXOrvexDocumentTemporaryDataContext::type() const {
    return VXOrvexDocumentDataContextType::temporary();
}

std::string VXOrvexDocumentTemporaryDataContext::localizedReason() const { return localizedReason_; }

std::shared_ptr<platform::Object> VXOrvexDocumentTemporaryDataContext::data() const { return nullptr; }

VXOrvexDocumentUnsafeReflectionDataContext::VXOrvexDocumentUnsafeReflectionDataContext(
    std::string localizedReason, std::shared_ptr<platform::Object> authentication)
    : localizedReason_(std::move(localizedReason)), authentication_(std::move(authentication)) {}

std::shared_ptr<VXDataContextType> VXOrvexDocumentUnsafeReflectionDataContext::type() const {
    return VXOrvexDocumentDataContextType::unsafeReflection();
}

std::string VXOrvexDocumentUnsafeReflectionDataContext::localizedReason() const { return localizedReason_; }

// Hands out the stored pointer, so the caller shares the authentication object with this context.
std::shared_ptr<platform::Object> VXOrvexDocumentUnsafeReflectionDataContext::data() const { return authentication_; }
