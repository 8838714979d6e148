#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Credentials and dynamic credentials. The framework passes their secrets
// between caller and container untouched and never keeps or logs them.

#include <OrvexSDKKit/datamodel/ObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

// Derives from the base keys, not from the configuration element's: "CanEdit"
// is not reachable through it.
struct ORVEXSDKKIT_EXPORT Credential : Base {
    Credential() = delete;
    struct DynamicCredential;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Credential.inc>
#undef VX_PROPERTY
};

// Declares no key of its own.
struct ORVEXSDKKIT_EXPORT Credential::DynamicCredential : Credential {
    DynamicCredential() = delete;
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Credential : public ConfigElement {
public:
    using ConfigElement::ConfigElement;
    class DynamicCredential;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Credential.inc>
#undef VX_PROPERTY
};

// Offers exactly the credential's members.
class ORVEXSDKKIT_EXPORT Credential::DynamicCredential : public Credential {
public:
    using Credential::Credential;
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
