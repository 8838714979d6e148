/*
 * Builds P-256 keys and X.509 certificates in memory with OpenSSL and hands them out as PEM, DER,
 * PKCS#12 or platform objects. Every certificate comes out of make(), which signs it with its own
 * key or with that of an issuer. A chain therefore grows from the top: an authority first, then
 * issueAuthority() or issue() on it. The exports work from the State that copies of a
 * TestCertificate share, while claimingIterations() gives an encrypted export whose stated
 * iteration count can differ from the real one.
 */
#include <OrvexSDKKit/testing/TestCertificates.h>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/sha.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace testkit {

// Owns the certificate and its key; the last TestCertificate sharing it frees both. make() fills
// it step by step, so a check that throws halfway still releases what is there, and OpenSSL
// accepts null in both free calls.
struct TestCertificate::State {
    X509* x509 = nullptr;
    EVP_PKEY* key = nullptr;
    ~State() {
        X509_free(x509);
        EVP_PKEY_free(key);
    }
};

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// Builds one extension from OpenSSL's configuration text, such as "critical,CA:TRUE". The context
// names certificate and issuer because "hash" is worked out from the certificate's public key and
// "keyid" from the issuer's subject key identifier.
void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Takes over the BIO and frees it. BIO_get_mem_data only points into the BIO's own buffer, so the
// data object has to be made first.
platform::Data drain(BIO* bio) {
    char* bytes = nullptr;
    long length = BIO_get_mem_data(bio, &bytes);
    platform::Data data(bytes, static_cast<std::size_t>(length));
    BIO_free(bio);
    return data;
}

// Signs with the issuer's key; a null issuer makes the certificate its own.
std::shared_ptr<TestCertificate::State> make(const CertificateOptions& options, const TestCertificate::State* issuer) {
    // Shared by all issuers and threads, so certificates made in one process get different serial
    // numbers, from 1 up.
    static std::atomic<long> serial{1};
    auto state = std::make_shared<TestCertificate::State>();
    state->key = EVP_EC_gen("P-256");
    check(state->key != nullptr, "key generation");
    state->x509 = X509_new();
    X509* x509 = state->x509;
    // Versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), serial++);
    // Days become seconds from now: the defaults -1 and 30 give -86400 and 2592000, so the
    // certificate is already valid when made.
    X509_gmtime_adj(X509_getm_notBefore(x509), options.validFromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x509), options.validUntilDays * 86400);
    X509_set_pubkey(x509, state->key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Orvex Tests"), -1, -1,
                               0);
    if (options.commonName)
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(options.commonName->c_str()), -1, -1, 0);
    X509* issuerCertificate = issuer ? issuer->x509 : x509;
    X509_set_issuer_name(x509, X509_get_subject_name(issuerCertificate));
    // The order matters when the certificate is its own issuer: "keyid" copies the subject key
    // identifier added just before, which in turn needs the public key set above.
    addExtension(x509, issuerCertificate, NID_subject_key_identifier, "hash");
    addExtension(x509, issuerCertificate, NID_authority_key_identifier, "keyid");
    if (options.isAuthority) {
        addExtension(x509, issuerCertificate, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x509, issuerCertificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(x509, issuerCertificate, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x509, issuerCertificate, NID_key_usage,
                     options.digitalSignature ? "critical,digitalSignature" : "critical,keyAgreement");
        addExtension(x509, issuerCertificate, NID_ext_key_usage, "serverAuth,clientAuth");
    }
    // Two names a.test and b.test become "DNS:a.test,DNS:b.test"; without names the extension is
    // left out.
    if (!options.dnsNames.empty()) {
        std::string names;
        for (const auto& dns : options.dnsNames) names += (names.empty() ? "DNS:" : ",DNS:") + dns;
        addExtension(x509, issuerCertificate, NID_subject_alt_name, names);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above. X509_sign returns the signature's length, or 0 on failure.
    check(X509_sign(x509, issuer ? issuer->key : state->key, EVP_sha256()) > 0, "signing");
    return state;
}

}  // namespace

TestCertificate TestCertificate::selfSigned(const CertificateOptions& options) {
    return TestCertificate(make(options, nullptr));
}

namespace {

CertificateOptions authorityOptions(const std::string& commonName) {
    CertificateOptions options;
    options.commonName = commonName;
    options.isAuthority = true;
    options.validUntilDays = 3650;
    return options;
}

}  // namespace

TestCertificate TestCertificate::authority(const std::string& commonName) {
    return selfSigned(authorityOptions(commonName));
}

TestCertificate TestCertificate::issueAuthority(const std::string& commonName) const {
    return issue(authorityOptions(commonName));
}

// The issuer's State is only borrowed for the call. The new certificate holds the issuer's name
// and key identifier by value, so it can outlive this object.
TestCertificate TestCertificate::issue(const CertificateOptions& options) const {
    return TestCertificate(make(options, state_.get()));
}

platform::Data TestCertificate::pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, state_->x509);
    return drain(bio);
}

platform::Data TestCertificate::der() const {
    unsigned char* bytes = nullptr;
    int length = i2d_X509(state_->x509, &bytes);
    platform::Data data(bytes, static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return data;
}

platform::Data TestCertificate::privateKeyPEM(const std::optional<std::string>& passphrase) const {
    BIO* bio = BIO_new(BIO_s_mem());
    if (passphrase) {
        PEM_write_bio_PKCS8PrivateKey(bio, state_->key, EVP_aes_256_cbc(), passphrase->data(),
                                      static_cast<int>(passphrase->size()), nullptr, nullptr);
    } else {
        PEM_write_bio_PKCS8PrivateKey(bio, state_->key, nullptr, nullptr, 0, nullptr, nullptr);
    }
    return drain(bio);
}

platform::Data TestCertificate::pkcs12(const std::string& password, const std::vector<TestCertificate>& chain) const {
    STACK_OF(X509)* extra = sk_X509_new_null();
    // The stack takes a reference of its own to each certificate, which sk_X509_pop_free gives
    // back; without the flag it would free certificates their owners still use.
    for (const auto& certificate : chain) X509_add_cert(extra, certificate.state_->x509, X509_ADD_FLAG_UP_REF);
    PKCS12* bundle = PKCS12_create(password.c_str(), "identity", state_->key, state_->x509, extra, 0, 0, 0, 0, 0);
    sk_X509_pop_free(extra, X509_free);
    check(bundle != nullptr, "PKCS#12 creation");
    unsigned char* bytes = nullptr;
    int length = i2d_PKCS12(bundle, &bytes);
    PKCS12_free(bundle);
    platform::Data data(bytes, static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return data;
}

namespace {

// Makes the algorithm PBES2 with AES-256 and PBKDF2 (SHA-256) at `iterations`.
void claimIterations(X509_ALGOR* algorithm, int iterations) {
    // At the honest count the algorithm stays as it is and the key can still be decrypted. For
    // another count only the parameters are replaced, while the ciphertext remains the one made
    // with the old salt and count, so the password no longer opens it.
    if (iterations == TestCertificate::honestIterations) return;
    unsigned char salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    X509_ALGOR* claimed = PKCS5_pbe2_set_iv(EVP_aes_256_cbc(), iterations, salt, sizeof salt, nullptr,
                                            NID_hmacWithSHA256);
    check(claimed != nullptr && X509_ALGOR_copy(algorithm, claimed) == 1, "iteration claim");
    X509_ALGOR_free(claimed);
}

// Takes over the bundle and frees it before the check, so a throw does not leak it.
platform::Data derOf(PKCS12* bundle) {
    unsigned char* bytes = nullptr;
    int length = i2d_PKCS12(bundle, &bytes);
    PKCS12_free(bundle);
    check(length > 0, "PKCS#12 encoding");
    platform::Data data(bytes, static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return data;
}

}  // namespace

platform::Data TestCertificate::claimingIterations(Derivation where, const std::string& password,
                                                   int iterations) const {
    switch (where) {
        case Derivation::pkcs12MAC: {
            auto bytes = pkcs12(password);
            const unsigned char* cursor = bytes.data();
            PKCS12* bundle = d2i_PKCS12(nullptr, &cursor, static_cast<long>(bytes.size()));
            check(bundle != nullptr, "bundle");
            // PKCS12_setup_mac writes a fresh 8-byte salt, the count and the digest algorithm but
            // computes no MAC. That keeps a huge count cheap, and the MAC in the result does not
            // verify.
            if (iterations != honestIterations)
                check(PKCS12_setup_mac(bundle, iterations, nullptr, 8, EVP_sha256()) == 1, "MAC claim");
            return derOf(bundle);
        }
        case Derivation::pkcs12Key: {
            // Certificate and shrouded key in one plain part, with an honest MAC.
            STACK_OF(PKCS12_SAFEBAG)* bags = nullptr;
            check(PKCS12_add_cert(&bags, state_->x509) != nullptr, "certificate bag");
            PKCS12_SAFEBAG* keyBag = PKCS12_add_key(&bags, state_->key, 0, honestIterations, NID_aes_256_cbc,
                                                    password.c_str());
            check(keyBag != nullptr, "key bag");
            X509_ALGOR* algorithm = nullptr;
            // The pointer leads into the key bag itself, so the claim changes the bag in place. It
            // must come before PKCS12_add_safe, which encodes the bags, and before the MAC, which
            // covers that encoding: a reader then passes the MAC and meets the claimed count at
            // the key.
            X509_SIG_getm(const_cast<X509_SIG*>(PKCS12_SAFEBAG_get0_pkcs8(keyBag)), &algorithm, nullptr);
            claimIterations(algorithm, iterations);
            STACK_OF(PKCS7)* safes = nullptr;
            check(PKCS12_add_safe(&safes, bags, -1, 0, nullptr) == 1, "safe");
            sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
            PKCS12* bundle = PKCS12_add_safes(safes, 0);
            sk_PKCS7_pop_free(safes, PKCS7_free);
            check(bundle != nullptr &&
                      PKCS12_set_mac(bundle, password.c_str(), -1, nullptr, 0, honestIterations, nullptr) == 1,
                  "bundle");
            return derOf(bundle);
        }
        case Derivation::pemKey: {
            auto pem = privateKeyPEM(password);
            BIO* in = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
            // Reads the encrypted wrapper without decrypting it, so no password is needed to edit
            // the algorithm and write it out again.
            X509_SIG* encrypted = PEM_read_bio_PKCS8(in, nullptr, nullptr, nullptr);
            BIO_free(in);
            check(encrypted != nullptr, "encrypted key");
            X509_ALGOR* algorithm = nullptr;
            X509_SIG_getm(encrypted, &algorithm, nullptr);
            claimIterations(algorithm, iterations);
            BIO* out = BIO_new(BIO_s_mem());
            PEM_write_bio_PKCS8(out, encrypted);
            X509_SIG_free(encrypted);
            return drain(out);
        }
    }
    throw std::logic_error("unknown derivation");
}

platform::Data TestCertificate::subjectNameDER() const {
    unsigned char* bytes = nullptr;
    int length = i2d_X509_NAME(X509_get_subject_name(state_->x509), &bytes);
    platform::Data data(bytes, static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return data;
}

std::shared_ptr<platform::Certificate> TestCertificate::certificate() const {
    return platform::Certificate::fromDER(der());
}

std::shared_ptr<platform::Identity> TestCertificate::identity() const {
    platform::Data pemText = pem();
    pemText.append(privateKeyPEM());
    auto identities = platform::Identity::fromPEM(pemText);
    check(identities.size() == 1, "identity");
    return identities.front();
}

std::string sha1Hex(const platform::Data& data) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(data.data(), data.size(), digest);
    char text[2 * SHA_DIGEST_LENGTH + 1];
    // Each round writes two digits and a terminator that the next round overwrites; the last one
    // lands in text[40], the extra byte.
    for (int at = 0; at < SHA_DIGEST_LENGTH; ++at) std::snprintf(text + 2 * at, 3, "%02x", digest[at]);
    return std::string(text, 2 * SHA_DIGEST_LENGTH);
}

}  // namespace testkit
