#pragma once

// Credentials and dynamic credentials. The framework passes their secrets
// between caller and container untouched and never keeps or logs them.

#include "datamodel/ObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

// Derives from the base keys, not from the configuration element's: "CanEdit"
// is not reachable through it.
struct Credential : Base {
    Credential() = delete;
    struct DynamicCredential;

#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Credential.inc"
#undef VX_PROPERTY
};

// Declares no key of its own.
struct Credential::DynamicCredential : Credential {
    DynamicCredential() = delete;
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Credential : public ConfigElement {
public:
    using ConfigElement::ConfigElement;
    class DynamicCredential;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Credential.inc"
#undef VX_PROPERTY
};

// Offers exactly the credential's members.
class Credential::DynamicCredential : public Credential {
public:
    using Credential::Credential;
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
