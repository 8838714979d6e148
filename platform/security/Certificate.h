#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// One X.509 certificate; immutable once made. Two certificates are equal
// when their DER encodings are.
class ORVEXSDKKIT_EXPORT Certificate final : public Object {
public:
    struct Native;
    explicit Certificate(std::unique_ptr<Native> native);
    ~Certificate() override;

    // None when the bytes are not exactly one DER-encoded certificate.
    static std::shared_ptr<Certificate> fromDER(const Data& der);

    Data derData() const;
    // The subject's common name (the most specific one when there are
    // several), or none when the subject has none.
    std::optional<std::string> commonName() const;
    // DER encodings of the subject's and the issuer's distinguished names.
    Data subjectNameDER() const;
    Data issuerNameDER() const;

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

    const Native& native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
};

using CertificatePtr = std::shared_ptr<Certificate>;

// The keychain's item import, for certificates: PEM text with one or more
// "CERTIFICATE" blocks (other blocks are skipped), or one DER certificate.
// Gives the certificates in the order they appear; nothing is stored
// anywhere. Data that holds no certificate gives an empty list.
ORVEXSDKKIT_EXPORT std::vector<CertificatePtr> importCertificates(const Data& data);

}  // namespace platform
