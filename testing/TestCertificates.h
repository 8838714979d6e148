#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/Identity.h>

namespace testkit {

// What a generated certificate says about itself.
struct CertificateOptions {
    std::optional<std::string> commonName = "Orvex Test";
    std::vector<std::string> dnsNames;  // subject alternative names
    bool isAuthority = false;
    long validFromDays = -1;  // relative to now
    long validUntilDays = 30;
    bool digitalSignature = true;  // key usage of a leaf
};

// A certificate with its key, made with OpenSSL when a test runs.
class TestCertificate {
public:
    static TestCertificate selfSigned(const CertificateOptions& options);
    static TestCertificate authority(const std::string& commonName);
    // A certificate for `options`, signed by this one.
    TestCertificate issue(const CertificateOptions& options) const;
    // An intermediate authority signed by this one.
    TestCertificate issueAuthority(const std::string& commonName) const;

    platform::Data pem() const;
    platform::Data der() const;
    // PKCS#8, encrypted when a passphrase is given.
    platform::Data privateKeyPEM(const std::optional<std::string>& passphrase = std::nullopt) const;
    // Certificate, key and the given issuers in one bundle.
    platform::Data pkcs12(const std::string& password, const std::vector<TestCertificate>& chain = {}) const;
    // Damaged files for the readers' bounds: the same bundle or key claiming
    // `iterations` for one of its key derivations. Nothing is derived with
    // the claimed count, so making them is quick whatever it is; a claim of
    // `honestIterations`, the count they are made with, leaves them intact.
    enum class Derivation { pkcs12MAC, pkcs12Key, pemKey };
    static constexpr int honestIterations = 2048;
    platform::Data claimingIterations(Derivation where, const std::string& password, int iterations) const;
    platform::Data subjectNameDER() const;
    std::shared_ptr<platform::Certificate> certificate() const;
    std::shared_ptr<platform::Identity> identity() const;

    struct State;

private:
    explicit TestCertificate(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// SHA-1 of the data as lower-case hexadecimal, computed independently of the
// library.
std::string sha1Hex(const platform::Data& data);

}  // namespace testkit
