/*
 * Pairs private keys with their certificates, from PEM text or a PKCS#12 bundle, and answers what
 * a client needs to know to present them. Both importers check the key derivation parameters
 * before decrypting, and accept a pair only if OpenSSL confirms that the key belongs to the
 * certificate. The certificate and the key may each be absent in an Identity, so the methods that
 * use them test for null.
 */
#include <OrvexSDKKit/platform/security/Identity.h>

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <OrvexSDKKit/platform/security/detail/KeyDerivationBound.h>
#include <OrvexSDKKit/platform/security/detail/OpenSSL.h>
#include <OrvexSDKKit/platform/security/detail/PEMBlocks.h>

namespace platform {

namespace {

std::unique_ptr<Identity::Native> nativeKey(detail::PrivateKeyHandle key) {
    return std::make_unique<Identity::Native>(std::move(key));
}

// Shifting from the front keeps the stack's order and passes ownership of each certificate to its
// wrapper. The emptied stack itself remains the caller's to free; a null stack gives an empty
// list.
std::vector<CertificatePtr> takeAll(STACK_OF(X509) * stack) {
    std::vector<CertificatePtr> certificates;
    while (stack && sk_X509_num(stack) > 0)
        certificates.push_back(detail::wrap(detail::X509Handle(sk_X509_shift(stack))));
    return certificates;
}

// An encrypted PKCS#8 key whose key derivation stays within the bounds; any
// other block passes, since it asks for no derivation of that kind.
bool keyDerivationWithinBound(const detail::PEMBlock& block) {
    if (block.label != "ENCRYPTED PRIVATE KEY") return true;
    Data blockData = Data::fromString(block.text);
    auto bio = detail::readBIO(blockData);
    std::unique_ptr<X509_SIG, detail::OpenSSLFree<X509_SIG_free>> encrypted(
        PEM_read_bio_PKCS8(bio.get(), nullptr, nullptr, nullptr));
    // A block that cannot be parsed counts as out of bounds, so fromPEM skips it.
    if (!encrypted) return false;
    const X509_ALGOR* algorithm = nullptr;
    // The algorithm is borrowed from the parsed structure and is valid only while that lives.
    X509_SIG_get0(encrypted.get(), &algorithm, nullptr);
    return detail::keyDerivationWithinBound(algorithm);
}

}  // namespace

Identity::Identity(CertificatePtr certificate, std::unique_ptr<Native> key, std::vector<CertificatePtr> chain)
    : certificate_(std::move(certificate)), key_(std::move(key)), chain_(std::move(chain)) {}

Identity::~Identity() = default;

// Works in two passes: the first collects all readable keys and certificates, the second matches
// them, which is why their order in the text does not matter.
std::vector<IdentityPtr> Identity::fromPEM(const Data& pem, const std::optional<std::string>& passphrase) {
    // Keys and certificates may come in any order; each block is read on its
    // own so that one unreadable block does not hide the others.
    std::vector<detail::PrivateKeyHandle> keys;
    std::vector<CertificatePtr> certificates;
    for (const auto& block : detail::pemBlocks(pem.toString())) {
        Data blockData = Data::fromString(block.text);
        auto bio = detail::readBIO(blockData);
        if (block.label == "CERTIFICATE") {
            if (auto certificate = detail::X509Handle(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)))
                certificates.push_back(detail::wrap(std::move(certificate)));
        } else if (block.label.ends_with("PRIVATE KEY") && keyDerivationWithinBound(block)) {
            // The const_cast is needed only because OpenSSL passes userdata as void*; the callback
            // just reads the passphrase.
            if (auto key = detail::PrivateKeyHandle(
                    PEM_read_bio_PrivateKey(bio.get(), nullptr, detail::passphraseCallback,
                                            const_cast<std::optional<std::string>*>(&passphrase))))
                keys.push_back(std::move(key));
        }
        detail::clearErrors();
    }

    std::vector<IdentityPtr> identities;
    for (auto& key : keys) {
        for (const auto& certificate : certificates) {
            if (X509_check_private_key(detail::x509(*certificate), key.get()) != 1) continue;
            std::vector<CertificatePtr> chain;
            for (const auto& other : certificates)
                if (other != certificate) chain.push_back(other);
            identities.push_back(std::make_shared<Identity>(certificate, nativeKey(std::move(key)), std::move(chain)));
            // The key has been moved into the identity, so the search must end here; another round
            // would test an empty handle.
            break;
        }
    }
    detail::clearErrors();
    return identities;
}

IdentityPtr Identity::fromPKCS12(const Data& bundle, const std::string& password) {
    const unsigned char* cursor = bundle.data();
    std::unique_ptr<PKCS12, detail::OpenSSLFree<PKCS12_free>> pkcs12(
        d2i_PKCS12(nullptr, &cursor, static_cast<long>(bundle.size())));
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* extra = nullptr;
    // The order matters: PKCS12_parse runs the derivations, so the bound has to be checked before
    // it.
    bool parsed = detail::pkcs12KeyDerivationsWithinBound(pkcs12.get(), password) &&
                  PKCS12_parse(pkcs12.get(), password.c_str(), &key, &certificate, &extra) == 1;
    // The raw results go into owning handles before any return, so every exit below frees them.
    detail::PrivateKeyHandle ownedKey(key);
    detail::X509Handle ownedCertificate(certificate);
    detail::X509StackHandle ownedExtra(extra);
    detail::clearErrors();
    if (!parsed || !ownedKey || !ownedCertificate) return nullptr;
    if (X509_check_private_key(ownedCertificate.get(), ownedKey.get()) != 1) {
        detail::clearErrors();
        return nullptr;
    }
    return std::make_shared<Identity>(detail::wrap(std::move(ownedCertificate)), nativeKey(std::move(ownedKey)),
                                      takeAll(ownedExtra.get()));
}

// Without a certificate only the key's type decides. With one whose key usage lists only key
// encipherment, the answer is false even if the key itself could sign.
bool Identity::canSign() const {
    EVP_PKEY* key = key_ ? key_->key.get() : nullptr;
    if (!key || !EVP_PKEY_can_sign(key)) return false;
    if (!certificate_) return true;
    X509* x509 = detail::x509(*certificate_);
    // Without a key-usage extension every usage is allowed.
    return (X509_get_extension_flags(x509) & EXFLAG_KUSAGE) == 0 ||
           (X509_get_key_usage(x509) & KU_DIGITAL_SIGNATURE) != 0;
}

bool Identity::isIssuedBy(const Data& issuerNameDER) const {
    if (certificate_ && certificate_->issuerNameDER() == issuerNameDER) return true;
    for (const auto& certificate : chain_)
        if (certificate->issuerNameDER() == issuerNameDER) return true;
    return false;
}

std::optional<std::string> Identity::privateKeyPEM() const {
    EVP_PKEY* key = key_ ? key_->key.get() : nullptr;
    if (!key) return std::nullopt;
    BIO* bio = BIO_new(BIO_s_mem());
    std::optional<std::string> pem;
    // The null cipher makes the output unencrypted. If writing fails, the result stays empty.
    if (bio && PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        char* bytes = nullptr;
        const long length = BIO_get_mem_data(bio, &bytes);
        // The bytes still belong to the BIO, so they are copied before BIO_free.
        if (length > 0) pem = std::string(bytes, static_cast<std::size_t>(length));
    }
    detail::clearErrors();
    BIO_free(bio);
    return pem;
}

bool Identity::isEqual(const Object& other) const {
    auto identity = dynamic_cast<const Identity*>(&other);
    if (!identity) return false;
    // Two present certificates are compared by content. Otherwise the pointers are compared, which
    // is true only when both are null.
    bool sameCertificate = certificate_ && identity->certificate_ ? certificate_->isEqual(*identity->certificate_)
                                                                  : certificate_ == identity->certificate_;
    EVP_PKEY* key = key_ ? key_->key.get() : nullptr;
    EVP_PKEY* otherKey = identity->key_ ? identity->key_->key.get() : nullptr;
    // EVP_PKEY_eq can also return negative values, for instance for keys of different types, so
    // only 1 counts as equal.
    bool sameKey = key && otherKey ? EVP_PKEY_eq(key, otherKey) == 1 : key == otherKey;
    return sameCertificate && sameKey;
}

// Leaves the key out, which keeps equal identities at equal hashes. Identities that share a
// certificate but differ in key collide here and are told apart by isEqual.
std::size_t Identity::hash() const { return certificate_ ? certificate_->hash() : 0; }

}  // namespace platform
