/*
 * Checks certificate trust by building small certificate chains in memory and evaluating them
 * against a replaceable default trust store. A trust object pairs a certificate with zero or more
 * policies, while the anchors come from whichever store is the default at the moment of
 * evaluation. A test therefore has to install its store before it reads the result, and the
 * fixture removes it afterwards. The last tests cover the modal trust panel, which is also shared
 * and is answered from a scripted queue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <type_traits>

#include <OrvexSDKKit/platform/security/CertificateTrustPanel.h>
#include <OrvexSDKKit/platform/security/TrustStore.h>
#include <OrvexSDKKit/runtime/security/VXSecurityTrust.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using testkit::CertificateOptions;
using testkit::TestCertificate;

static_assert(!std::is_default_constructible_v<VXSecurityPolicy>);
static_assert(!std::is_default_constructible_v<VXSecurityTrust>);

constexpr const char* serverName = "server.orvex.test";

// The host goes into both the common name and the DNS names, so a leaf made here matches an SSL
// policy for that same host and no other.
CertificateOptions leafFor(const std::string& host) {
    CertificateOptions options;
    options.commonName = host;
    options.dnsNames = {host};
    return options;
}

// A root, an intermediate it signed, and leaves the intermediate signed.
class SecurityTrust : public ::testing::Test {
protected:
    TestCertificate root = TestCertificate::authority("Orvex Test Root");
    TestCertificate intermediate = root.issueAuthority("Orvex Test Intermediate");
    TestCertificate leaf = intermediate.issue(leafFor(serverName));
    testkit::ScratchDirectory scratch;

    // The default store is process-wide. Passing null brings back the system store, which
    // TheSystemStoreIsTheDefault relies on because it installs none itself.
    void TearDown() override { platform::TrustStore::setDefaultStore(nullptr); }

    // Only the root is an anchor. The intermediate goes in the second list, where it helps to
    // complete a chain but does not end one as trusted.
    platform::TrustStorePtr injectedStore() const {
        return platform::TrustStore::withCertificates({root.certificate()}, {intermediate.certificate()});
    }

    static std::shared_ptr<VXSecurityTrust> trustFor(const TestCertificate& certificate,
                                                     std::shared_ptr<VXSecurityPolicy> policy) {
        auto trust = VXSecurityTrust::securityTrustForCertificate(
            VXCertificate::certificateWithSecCertificate(certificate.certificate()), policy);
        // This expectation records a failure but does not stop the test, so a null trust can still
        // be returned and callers in a loop check it again.
        EXPECT_NE(trust, nullptr);
        return trust;
    }
};

TEST_F(SecurityTrust, EvaluationAgainstTheStore) {
    CertificateOptions expiredOptions = leafFor(serverName);
    // The validity window runs from 30 days ago to yesterday, so the certificate has already
    // lapsed when it is evaluated.
    expiredOptions.validFromDays = -30;
    expiredOptions.validUntilDays = -1;
    CertificateOptions notYetOptions = leafFor(serverName);
    // Validity starts two days from now, which leaves a margin over clock and time zone
    // differences.
    notYetOptions.validFromDays = 2;
    TestCertificate expired = intermediate.issue(expiredOptions);
    TestCertificate notYetValid = intermediate.issue(notYetOptions);
    TestCertificate wrongHost = intermediate.issue(leafFor("other.orvex.test"));
    TestCertificate selfSigned = TestCertificate::selfSigned(leafFor(serverName));
    TestCertificate unrelatedRoot = TestCertificate::authority("Unrelated Root");
    // Root and intermediate are joined into one PEM file because the leaf was signed by the
    // intermediate. With the root alone, the "store file" case could not link the leaf to its
    // anchor.
    auto storeFile = scratch.write("anchors.pem", {[&] {
                                       platform::Data data = root.pem();
                                       data.append(intermediate.pem());
                                       return data;
                                   }()});
    auto garbageFile = scratch.write("garbage.pem", {platform::Data::fromString("not a certificate bundle")});

    auto memory = injectedStore();
    auto ssl = [] { return VXSecurityPolicy::sslPolicyForHostname(serverName); };
    // The certificate pointers refer to fixture members and to locals declared above, which
    // outlive the table. A null policy is a valid entry and means that no policy is given.
    struct Case {
        const char* name;
        const TestCertificate* certificate;
        std::shared_ptr<VXSecurityPolicy> policy;
        platform::TrustStorePtr store;
        bool trusted;
    };
    // Neighbouring rows differ in one respect to show what decides the result. The leaf for
    // other.orvex.test fails under the SSL policy for server.orvex.test but passes under the basic
    // policy, which does not compare hosts. An empty host is not the same as no host:
    // sslPolicyForHostname("") refuses the leaf that sslPolicy() accepts. Host names match without
    // regard to case.
    const Case cases[] = {
        {"valid chain, basic policy", &leaf, VXSecurityPolicy::basicX509Policy(), memory, true},
        {"valid chain, SSL policy with host", &leaf, ssl(), memory, true},
        {"valid chain, SSL policy without host", &leaf, VXSecurityPolicy::sslPolicy(), memory, true},
        {"valid chain, no policy", &leaf, nullptr, memory, true},
        {"valid chain, SSL host in other case", &leaf, VXSecurityPolicy::sslPolicyForHostname("SERVER.orvex.test"),
         memory, true},
        {"expired", &expired, VXSecurityPolicy::basicX509Policy(), memory, false},
        {"not yet valid", &notYetValid, ssl(), memory, false},
        {"self-signed, not an anchor", &selfSigned, VXSecurityPolicy::basicX509Policy(), memory, false},
        {"wrong host, SSL policy with host", &wrongHost, ssl(), memory, false},
        {"wrong host, basic policy", &wrongHost, VXSecurityPolicy::basicX509Policy(), memory, true},
        {"empty host", &leaf, VXSecurityPolicy::sslPolicyForHostname(""), memory, false},
        {"chain to an anchor the store does not hold", &leaf, VXSecurityPolicy::basicX509Policy(),
         platform::TrustStore::withCertificates({unrelatedRoot.certificate()}, {intermediate.certificate()}), false},
        {"empty store", &leaf, VXSecurityPolicy::basicX509Policy(), platform::TrustStore::withCertificates({}), false},
        {"store file", &leaf, ssl(), platform::TrustStore::atPath(storeFile), true},
        {"missing store", &leaf, ssl(), platform::TrustStore::atPath(scratch / "missing.pem"), false},
        {"unreadable store", &leaf, ssl(), platform::TrustStore::atPath(garbageFile), false},
    };
    for (const auto& testCase : cases) {
        // The store must be in place before isTrusted() runs below, and each pass replaces the one
        // left by the previous case.
        platform::TrustStore::setDefaultStore(testCase.store);
        auto trust = trustFor(*testCase.certificate, testCase.policy);
        // Stops the test before a null trust is dereferenced, and names the case that caused it.
        ASSERT_NE(trust, nullptr) << testCase.name;
        EXPECT_EQ(trust->isTrusted(), testCase.trusted) << testCase.name;
    }
}

TEST_F(SecurityTrust, EveryPolicyOfTheListMustHold) {
    platform::TrustStore::setDefaultStore(injectedStore());
    auto certificate = VXCertificate::certificateWithSecCertificate(leaf.certificate());
    auto both = VXSecurityTrust::securityTrustForCertificate(
        certificate,
        std::vector{VXSecurityPolicy::basicX509Policy(), VXSecurityPolicy::sslPolicyForHostname(serverName)});
    // The basic policy holds for this leaf, but x.test is not among its names. One failing policy
    // is enough to make the whole result false.
    auto oneFails = VXSecurityTrust::securityTrustForCertificate(
        certificate,
        std::vector{VXSecurityPolicy::basicX509Policy(), VXSecurityPolicy::sslPolicyForHostname("x.test")});
    EXPECT_TRUE(both->isTrusted());
    EXPECT_FALSE(oneFails->isTrusted());
    EXPECT_EQ(both->secTrust()->policies().size(), 2u);
}

TEST_F(SecurityTrust, TheSystemStoreIsTheDefault) {
    // SSL_CERT_FILE and SSL_CERT_DIR are the variables OpenSSL reads for its default locations.
    // The directory is pointed at a path that does not exist, so certificates installed on the
    // machine cannot influence the result.
    auto bundle = scratch.write("system.pem", {root.pem()});
    ::setenv("SSL_CERT_FILE", bundle.c_str(), 1);
    ::setenv("SSL_CERT_DIR", (scratch / "no-such-directory").c_str(), 1);
    // Signed by the root directly because the bundle holds no intermediate. The fixture's own leaf
    // would leave a gap in the chain here.
    auto issuedByRoot = root.issue(leafFor(serverName));
    // Evaluated at once and kept as a plain bool, since the file variable is changed on the next
    // line.
    bool trusted = trustFor(issuedByRoot, VXSecurityPolicy::sslPolicyForHostname(serverName))->isTrusted();
    ::setenv("SSL_CERT_FILE", (scratch / "gone.pem").c_str(), 1);
    // Same certificate with the more lenient basic policy, so a false here comes from the absent
    // bundle and not from a host check.
    bool trustedWithoutStore = trustFor(issuedByRoot, VXSecurityPolicy::basicX509Policy())->isTrusted();
    ::unsetenv("SSL_CERT_FILE");
    ::unsetenv("SSL_CERT_DIR");
    EXPECT_TRUE(trusted);
    EXPECT_FALSE(trustedWithoutStore);
}

TEST_F(SecurityTrust, EachReadEvaluatesAgain) {
    // The trust is created before any store is installed, which shows that creation does not bind
    // it to one.
    auto trust = trustFor(leaf, VXSecurityPolicy::basicX509Policy());
    platform::TrustStore::setDefaultStore(injectedStore());
    EXPECT_TRUE(trust->isTrusted());
    platform::TrustStore::setDefaultStore(platform::TrustStore::atPath(scratch / "missing.pem"));
    // The same object goes from true to false after the store is swapped, so an earlier answer
    // must not be cached.
    EXPECT_FALSE(trust->isTrusted());
}

TEST_F(SecurityTrust, CertificatesAreTheChainLeafFirst) {
    platform::TrustStore::setDefaultStore(injectedStore());
    // The trust was given the leaf alone. The intermediate and the root in the result are supplied
    // by the store.
    auto chain = trustFor(leaf, VXSecurityPolicy::sslPolicyForHostname(serverName))->certificates();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0]->sha1Fingerprint(), testkit::sha1Hex(leaf.der()));
    EXPECT_EQ(chain[1]->commonName(), "Orvex Test Intermediate");
    EXPECT_EQ(chain[2]->commonName(), "Orvex Test Root");

    // A self-signed certificate has no issuer to look up, so the chain is just itself. The chain
    // is available even though the store does not anchor it.
    auto untrusted = trustFor(TestCertificate::selfSigned(leafFor("alone.test")), nullptr)->certificates();
    ASSERT_EQ(untrusted.size(), 1u);
    EXPECT_EQ(untrusted[0]->commonName(), "alone.test");
}

TEST_F(SecurityTrust, TrustCreation) {
    auto certificate = VXCertificate::certificateWithSecCertificate(leaf.certificate());
    auto withoutPolicy = VXSecurityTrust::securityTrustForCertificate(certificate, std::shared_ptr<VXSecurityPolicy>());
    ASSERT_NE(withoutPolicy, nullptr);
    // A null policy must give an empty list, not a list holding one null entry.
    EXPECT_TRUE(withoutPolicy->secTrust()->policies().empty());
    ASSERT_EQ(withoutPolicy->secTrust()->certificates().size(), 1u);
    EXPECT_TRUE(withoutPolicy->secTrust()->certificates()[0]->isEqual(*certificate->secCertificate()));

    auto policy = VXSecurityPolicy::basicX509Policy();
    auto withPolicy = VXSecurityTrust::securityTrustForCertificate(certificate, policy);
    ASSERT_EQ(withPolicy->secTrust()->policies().size(), 1u);
    // Pointer comparison: the trust refers to the policy's own platform object and not to an equal
    // copy.
    EXPECT_EQ(withPolicy->secTrust()->policies()[0], policy->secPolicy());

    // Without a certificate there is nothing to evaluate, so the factory answers null and callers
    // must check for it.
    EXPECT_EQ(VXSecurityTrust::securityTrustForCertificate(nullptr, policy), nullptr);
}

TEST(SecurityPolicy, FactoriesMakeNewPolicies) {
    auto first = VXSecurityPolicy::basicX509Policy();
    auto second = VXSecurityPolicy::basicX509Policy();
    EXPECT_NE(first, second);
    // Both the wrapper and the platform policy inside it must be new, so a factory that wrapped
    // one cached policy would fail here.
    EXPECT_NE(first->secPolicy(), second->secPolicy());
    EXPECT_EQ(first->secPolicy()->kind(), platform::TrustPolicy::Kind::basicX509);

    auto ssl = VXSecurityPolicy::sslPolicy();
    EXPECT_EQ(ssl->secPolicy()->kind(), platform::TrustPolicy::Kind::sslServer);
    EXPECT_EQ(ssl->secPolicy()->hostname(), std::nullopt);
    EXPECT_NE(VXSecurityPolicy::sslPolicy()->secPolicy(), ssl->secPolicy());

    auto forHost = VXSecurityPolicy::sslPolicyForHostname("host.test");
    EXPECT_EQ(forHost->secPolicy()->kind(), platform::TrustPolicy::Kind::sslServer);
    EXPECT_EQ(forHost->secPolicy()->hostname(), "host.test");

    auto wrapped = VXSecurityPolicy::securityPolicyWithSecPolicy(forHost->secPolicy());
    // Wrapping is the exception to the rule above: it keeps the given platform policy instead of
    // making another.
    EXPECT_EQ(wrapped->secPolicy(), forHost->secPolicy());
}

TEST_F(SecurityTrust, TrustPanelKeepsAnEarlierAlternateTitle) {
    auto trust = trustFor(leaf, VXSecurityPolicy::basicX509Policy());
    auto panel = platform::CertificateTrustPanel::shared();
    std::vector<platform::CertificateTrustPanel::Presentation> seen;
    // Builds a responder that stores what the panel showed and then returns the given code. It
    // holds a reference to seen, so the queued answers have to be used up before this test ends.
    auto record = [&seen](std::int64_t code) {
        return [&seen, code](const platform::CertificateTrustPanel::Presentation& presentation) {
            seen.push_back(presentation);
            return code;
        };
    };
    panel->willAnswer(record(platform::CertificateTrustPanel::defaultReturn));
    panel->willAnswer(record(platform::CertificateTrustPanel::alternateReturn));
    panel->willAnswer(record(7));

    // Answers are taken in the order they were queued. The default button comes back as 1, the
    // alternate button as 0, and another code such as 7 passes through unchanged.
    EXPECT_EQ(trust->showTrustPanelModal("Trust this server?", "Don't Trust"), 1);
    EXPECT_EQ(trust->showTrustPanelModal("Again?", std::nullopt), 0);
    EXPECT_EQ(trust->showTrustPanelModal("Once more?", ""), 7);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, "Trust this server?");
    EXPECT_EQ(seen[0].trust, trust->secTrust());
    // The title set by the first call stays on the shared panel, because neither a missing title
    // nor an empty one replaces it.
    for (const auto& presentation : seen) EXPECT_EQ(presentation.alternateButtonTitle, "Don't Trust");
    EXPECT_EQ(panel->alternateButtonTitle(), "Don't Trust");
    // An unused answer would stay queued on the shared panel and be given to a later caller.
    EXPECT_EQ(panel->pendingAnswers(), 0u);
}

TEST(SecurityTrustDeathTest, TrustPanelWithoutAnAnswerStops) {
    // No answer is queued here, so this depends on earlier tests in the process having used
    // theirs. The stop happens in the child process.
    auto trust = VXSecurityTrust::securityTrustForCertificate(
        VXCertificate::certificateWithSecCertificate(TestCertificate::authority("Unanswered").certificate()), nullptr);
    EXPECT_DEATH(trust->showTrustPanelModal("Nobody answers", std::nullopt),
                 "The certificate trust panel was run modally with no answer scripted");
}

}  // namespace
