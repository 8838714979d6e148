#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Certificate.h>

namespace platform {

// A certificate with its private key, as a client presents it. Two
// identities are equal when their certificates and keys are.
class ORVEXSDKKIT_EXPORT Identity final : public Object {
public:
    struct Native;
    // `certificate` may be null for an identity whose certificate could not
    // be read; `chain` holds the further certificates that came with it
    // (its issuers), without the identity's own.
    Identity(CertificatePtr certificate, std::unique_ptr<Native> key, std::vector<CertificatePtr> chain = {});
    ~Identity() override;

    // The identities of PEM text: each private key with the certificate
    // that belongs to it; the file's other certificates become their chain.
    // An encrypted key is opened with the passphrase, or skipped without one.
    static std::vector<std::shared_ptr<Identity>> fromPEM(const Data& pem,
                                                          const std::optional<std::string>& passphrase = {});
    // The identity of a PKCS#12 bundle, or none when it cannot be opened with
    // the password or holds no certificate and key.
    static std::shared_ptr<Identity> fromPKCS12(const Data& bundle, const std::string& password);

    const CertificatePtr& certificate() const { return certificate_; }
    const std::vector<CertificatePtr>& chain() const { return chain_; }
    // Whether the key can make signatures and the certificate, when it
    // restricts key usage, allows them.
    bool canSign() const;
    // Whether one of the identity's certificates was issued by a name with
    // this DER encoding.
    bool isIssuedBy(const Data& issuerNameDER) const;
    // The private key as unencrypted PKCS#8 PEM, for a TLS library that must
    // hold the key itself (the web engine's, answering a server's request for
    // a client certificate); none without a key. The SDK writes it nowhere.
    std::optional<std::string> privateKeyPEM() const;

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

private:
    CertificatePtr certificate_;
    std::unique_ptr<Native> key_;
    std::vector<CertificatePtr> chain_;
};

using IdentityPtr = std::shared_ptr<Identity>;

}  // namespace platform
