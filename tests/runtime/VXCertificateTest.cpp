/*
 * Checks how certificates are made from PEM data or from an existing platform certificate, and
 * what they then report. Unusable PEM data yields a null result, whereas wrapping a null
 * certificate stops the process. Test certificates are generated on the fly, so expected names,
 * DER bytes and SHA-1 digests come from the same source object as the input.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/runtime/security/VXCertificate.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using testkit::CertificateOptions;
using testkit::TestCertificate;

// Checked at compile time: a certificate object can't be created without something to wrap.
static_assert(!std::is_default_constructible_v<VXCertificate>);

TEST(VXCertificate, DataWithoutACertificateGivesNone) {
    auto key = TestCertificate::authority("Key only").privateKeyPEM();
    // The four inputs fail in different ways: no bytes, plain text, proper BEGIN and END lines
    // around a body that is no certificate, and well-formed PEM that holds a private key instead.
    for (const auto& data :
         {platform::Data(), platform::Data::fromString("not a certificate"),
          platform::Data::fromString("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"), key}) {
        EXPECT_EQ(VXCertificate::certificateWithPEMData(data), nullptr) << data.toString();
    }
}

TEST(VXCertificate, PEMWithTwoCertificatesKeepsTheFirst) {
    auto first = TestCertificate::authority("First");
    auto second = TestCertificate::authority("Second");
    platform::Data both = first.pem();
    both.append(second.pem());

    auto certificate = VXCertificate::certificateWithPEMData(both);
    ASSERT_NE(certificate, nullptr);
    EXPECT_EQ(certificate->commonName(), "First");
    // Fingerprint and DER bytes are compared as well as the name, which shows that the whole
    // object comes from the first block and nothing is mixed in from the second.
    EXPECT_EQ(certificate->sha1Fingerprint(), testkit::sha1Hex(first.der()));
    EXPECT_EQ(certificate->secCertificate()->derData(), first.der());
}

TEST(VXCertificate, FingerprintIsFortyLowerCaseHexDigitsOfTheDERDigest) {
    auto certificate = VXCertificate::certificateWithPEMData(TestCertificate::authority("Digest").pem());
    ASSERT_NE(certificate, nullptr);
    std::string fingerprint = certificate->sha1Fingerprint();
    // A SHA-1 digest has 20 bytes, and two hex digits for each make 40.
    ASSERT_EQ(fingerprint.size(), 40u);
    for (char digit : fingerprint)
        EXPECT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')) << digit;
    EXPECT_EQ(fingerprint, testkit::sha1Hex(certificate->secCertificate()->derData()));
    // Asking again must give the same text.
    EXPECT_EQ(certificate->sha1Fingerprint(), fingerprint);
}

TEST(VXCertificate, CommonNameIsNoneWhenTheSubjectHasNone) {
    CertificateOptions options;
    // With no common name in the subject the result is nullopt, which callers can tell apart from
    // an empty name.
    options.commonName = std::nullopt;
    auto unnamed = VXCertificate::certificateWithSecCertificate(TestCertificate::selfSigned(options).certificate());
    EXPECT_EQ(unnamed->commonName(), std::nullopt);

    // Letters outside ASCII must come back unchanged.
    options.commonName = "Zürich Büro";
    auto named = VXCertificate::certificateWithSecCertificate(TestCertificate::selfSigned(options).certificate());
    EXPECT_EQ(named->commonName(), "Zürich Büro");
}

TEST(VXCertificateDeathTest, WrappingNothingStops) {
    EXPECT_DEATH(VXCertificate::certificateWithSecCertificate(nullptr),
                 "VXCertificate was created without a certificate");
}

}  // namespace
