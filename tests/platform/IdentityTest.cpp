#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/Identity.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using platform::Data;
using platform::Identity;
using testkit::TestCertificate;

std::string text(const Data& data) { return data.toString(); }

testkit::CertificateOptions named(const std::string& commonName) {
    testkit::CertificateOptions options;
    options.commonName = commonName;
    return options;
}

TEST(PEMImport, ABrokenBlockHidesNothingAfterIt) {
    auto root = TestCertificate::authority("Orvex PEM Root");
    auto leaf = root.issue(named("pem-leaf"));
    std::string good = text(leaf.pem()) + text(leaf.privateKeyPEM()) + text(root.pem());
    const std::string broken[] = {
        "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIBATAKBggqhkjOPQQDAjAlMRQwEgYDVQQKDAtPcnZleCBU\n",
        "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg\n",
        "-----BEGIN CERTIF",
        "-----BEGIN CERTIFICATE-----\n!!! not base64 !!!\n-----END CERTIFICATE-----\n",
    };
    for (const auto& prefix : broken) {
        SCOPED_TRACE(prefix);
        Data file = Data::fromString(prefix + good);
        auto certificates = platform::importCertificates(file);
        ASSERT_EQ(certificates.size(), 2u);
        EXPECT_EQ(certificates[0]->commonName(), "pem-leaf");
        EXPECT_EQ(certificates[1]->commonName(), "Orvex PEM Root");
        auto identities = Identity::fromPEM(file);
        ASSERT_EQ(identities.size(), 1u);
        EXPECT_EQ(identities[0]->certificate()->commonName(), "pem-leaf");
    }
}

struct IterationCase {
    const char* name;
    TestCertificate::Derivation where;
    friend void PrintTo(const IterationCase& c, std::ostream* out) { *out << c.name; }
};

class KeyDerivationBound : public ::testing::TestWithParam<IterationCase> {
protected:
    // Opens the damaged file; a count past the bound must be refused before
    // OpenSSL derives anything, or the test would run for minutes.
    static bool opens(const TestCertificate& certificate, TestCertificate::Derivation where, int iterations) {
        const std::string password = "bundle password";
        Data file = certificate.claimingIterations(where, password, iterations);
        if (where == TestCertificate::Derivation::pemKey) {
            std::string pem = text(certificate.pem()) + text(file);
            return Identity::fromPEM(Data::fromString(pem), password).size() == 1;
        }
        return Identity::fromPKCS12(file, password) != nullptr;
    }
};

TEST_P(KeyDerivationBound, HugeIterationCountsAreRefusedBeforeDeriving) {
    auto certificate = TestCertificate::selfSigned(named("iterations"));
    EXPECT_TRUE(opens(certificate, GetParam().where, TestCertificate::honestIterations));
    EXPECT_FALSE(opens(certificate, GetParam().where, 0x7FFFFFFF));
    EXPECT_FALSE(opens(certificate, GetParam().where, 1'000'001));
}

INSTANTIATE_TEST_SUITE_P(Files, KeyDerivationBound,
                         ::testing::Values(IterationCase{"PKCS12MAC", TestCertificate::Derivation::pkcs12MAC},
                                           IterationCase{"PKCS12Key", TestCertificate::Derivation::pkcs12Key},
                                           IterationCase{"EncryptedPEMKey", TestCertificate::Derivation::pemKey}),
                         testkit::NamedBy<&IterationCase::name>());

}  // namespace

namespace {

// The key handed to another TLS library is the identity's own: read back,
// it makes the same identity with the certificate.
TEST(IdentityKeyExport, ThePrivateKeyPEMReadsBackAsTheSameIdentity) {
    auto leaf = TestCertificate::selfSigned(named("exported"));
    auto identity = leaf.identity();
    auto pem = identity->privateKeyPEM();
    ASSERT_TRUE(pem);
    EXPECT_EQ(pem->rfind("-----BEGIN PRIVATE KEY-----", 0), 0u);
    auto again = Identity::fromPEM(Data::fromString(text(leaf.pem()) + *pem));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]->isEqual(*identity));
}

}  // namespace
