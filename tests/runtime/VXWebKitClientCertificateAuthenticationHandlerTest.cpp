/*
 * Checks how a client certificate is picked when a website asks for one. The handler queries the
 * default identity store with the accepted issuers, puts the identity preferred for the domain
 * first, and shows the list in a shared modal panel. The panel takes its reply from a queue that a
 * test fills before calling the handler, and it remembers what it displayed. A confirmed selection
 * becomes a credential, while other outcomes give null. Store and panel are process-wide, so the
 * fixture resets the one and checks that the other has no answers left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/platform/security/IdentityChooserPanel.h>
#include <OrvexSDKKit/platform/security/IdentityStore.h>
#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/runtime/security/VXWebKitClientCertificateAuthenticationHandler.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>
#include <OrvexSDKKit/testing/gtest/MockLogger.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using platform::IdentityChooserPanel;
using platform::IdentityPtr;
using ::testing::_;
using ::testing::Eq;
using ::testing::NiceMock;
using ::testing::StrictMock;
using testkit::CertificateOptions;
using testkit::TestCertificate;

static_assert(!std::is_default_constructible_v<VXWebKitClientCertificateAuthenticationHandler>);

// Compared as the exact log message, so a change of wording in the handler has to be made here
// too.
constexpr const char* failedQuery = "Failed to query keychain for SSL client certificates.";
// The English text doubles as the localization key, which is why the panel test looks for it
// inside the localizer's quotation marks.
constexpr const char* informativeText =
    "This website requires a certificate to validate your identity. Select the certificate to use when you "
    "connect to this website, and then click Continue.";

CertificateOptions client(const std::string& name) {
    CertificateOptions options;
    options.commonName = name;
    return options;
}

// Keeps the order and length of the input: an identity without a common name becomes "?" instead
// of being dropped, so positions still line up.
std::vector<std::string> namesOf(const std::vector<IdentityPtr>& identities) {
    std::vector<std::string> names;
    for (const auto& identity : identities) names.push_back(identity->certificate()->commonName().value_or("?"));
    return names;
}

// A store with three identities issued by one root and one by another; a
// localizer that marks what it translated; a logger that allows nothing
// unless a test expects it.
class ClientCertificateChooser : public ::testing::Test {
protected:
    TestCertificate root = TestCertificate::authority("Client Root");
    TestCertificate otherRoot = TestCertificate::authority("Other Root");
    TestCertificate alice = root.issue(client("alice"));
    TestCertificate bob = root.issue(client("bob"));
    TestCertificate carol = root.issue(client("carol"));
    // The only identity outside the first root, which lets the tests tell a filtered list from a
    // full one.
    TestCertificate dave = otherRoot.issue(client("dave"));
    std::shared_ptr<platform::IdentityStore> store = std::make_shared<platform::IdentityStore>();
    std::shared_ptr<NiceMock<testkit::MockLocalizer>> localizer = std::make_shared<NiceMock<testkit::MockLocalizer>>();
    std::shared_ptr<StrictMock<testkit::MockLogger>> logger = std::make_shared<StrictMock<testkit::MockLogger>>();
    // Members are initialized in the order they are declared, so the handler has to stay below the
    // localizer and the logger it receives. Placed above them, it would be built from pointers
    // that are not yet initialized.
    VXWebKitClientCertificateAuthenticationHandler handler{localizer, logger};
    std::shared_ptr<IdentityChooserPanel> panel = IdentityChooserPanel::shared();

    void SetUp() override {
        // The expected lists below follow this order of insertion, so changing it changes which
        // identity an index selects.
        for (const auto* certificate : {&alice, &bob, &carol, &dave}) store->add(certificate->identity());
        platform::IdentityStore::setDefaultStore(store);
        // Wrapping the key in quotation marks shows that a text went through the localizer.
        // "Continue" becomes "«Continue»", while a text shown directly would lack the marks.
        ON_CALL(*localizer, localize(_)).WillByDefault([](const std::string& key) { return "«" + key + "»"; });
        ON_CALL(*localizer, localizeDotNETFormatString(_, _))
            .WillByDefault([](const std::string& key, const std::vector<std::string>& arguments) {
                return "«" + key + "» " + ::testing::PrintToString(arguments);
            });
    }
    void TearDown() override {
        platform::IdentityStore::setDefaultStore(nullptr);
        // The panel outlives the fixture, so a leftover answer would reply to the next test. It
        // also means the handler never asked as often as the test expected.
        EXPECT_EQ(panel->pendingAnswers(), 0u);
    }

    // Dereferences the last presentation without a check, so it may be called only after the panel
    // has been shown.
    std::vector<std::string> shownNames() const { return namesOf(panel->lastPresentation()->identities); }

    // The logger is strict, so a test that does not call this first fails on a logged message. The
    // expectation covers a single call.
    void expectFailedQueryLogged() {
        EXPECT_CALL(*logger, logWithMessage(failedQuery, VXLogLevel::error, Eq(VXLogCategory::application()), ""));
    }
};

TEST_F(ClientCertificateChooser, PreferredIdentityComesFirstOnce) {
    // Loaded again, so equal to the store's bob but not the same object.
    store->setPreferredIdentity("intranet.test", bob.identity());
    panel->willChoose(0);

    // Host and domain differ on purpose: the preference is stored under the domain intranet.test,
    // not under the host being visited.
    auto credential = handler.pickClientCertificateForHost("portal.intranet.test", "intranet.test",
                                                           {root.subjectNameDER()});

    // Three names and not four: bob moves to the front and is left out of his usual place between
    // alice and carol. Since the two objects differ, the duplicate must be found by comparing
    // contents.
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"bob", "alice", "carol"}));
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->identity()->certificate()->commonName(), "bob");
    // The credential carries the identity's own certificate alone, without the root that issued
    // it.
    ASSERT_EQ(credential->certificates().size(), 1u);
    EXPECT_EQ(credential->certificates()[0], credential->identity()->certificate());
    EXPECT_EQ(credential->persistence(), platform::URLCredentialPersistence::forSession);
    // Pins the numeric value as well as the enumerator, so reordering the enumeration would be
    // noticed.
    EXPECT_EQ(static_cast<std::uint64_t>(credential->persistence()), 1u);
}

TEST_F(ClientCertificateChooser, CandidatesFollowTheAcceptedIssuersAndThePreferenceOfTheDomain) {
    struct Case {
        const char* name;
        std::vector<platform::Data> issuers;
        const TestCertificate* preferred;  // preferred for "intranet.test"
        std::string domain;
        std::vector<std::string> shown;
    };
    // The accepted issuers filter the list but do not order it: naming the other root first still
    // leaves dave last. A preference counts only for its own domain. It also overrides the filter,
    // so dave is shown first even when only the first root is accepted.
    const Case cases[] = {
        {"one accepted issuer", {root.subjectNameDER()}, nullptr, "intranet.test", {"alice", "bob", "carol"}},
        {"the other issuer", {otherRoot.subjectNameDER()}, nullptr, "intranet.test", {"dave"}},
        {"both issuers",
         {otherRoot.subjectNameDER(), root.subjectNameDER()},
         nullptr,
         "intranet.test",
         {"alice", "bob", "carol", "dave"}},
        {"no issuer restriction", {}, nullptr, "intranet.test", {"alice", "bob", "carol", "dave"}},
        {"preference of another domain", {root.subjectNameDER()}, &carol, "elsewhere.test", {"alice", "bob", "carol"}},
        {"preferred last one", {root.subjectNameDER()}, &carol, "intranet.test", {"carol", "alice", "bob"}},
        {"preferred outside the issuers",
         {root.subjectNameDER()},
         &dave,
         "intranet.test",
         {"dave", "alice", "bob", "carol"}},
    };
    for (const auto& testCase : cases) {
        // One store serves all the cases, so passing null here clears the preference set by an
        // earlier one.
        store->setPreferredIdentity("intranet.test", testCase.preferred ? testCase.preferred->identity() : nullptr);
        // Cancelling gives a null credential, but the panel still records the list it displayed,
        // which is what this test is after.
        panel->willCancel();
        EXPECT_EQ(handler.pickClientCertificateForHost("www.intranet.test", testCase.domain, testCase.issuers), nullptr)
            << testCase.name;
        EXPECT_EQ(shownNames(), testCase.shown) << testCase.name;
    }
}

TEST_F(ClientCertificateChooser, PanelShowsTheLocalizedTextsAndTheHost) {
    // This expectation takes precedence over the default set in SetUp. The French reply shares no
    // wording with the key, so the panel can match it only by using the localizer's result as it
    // is. The argument must be the host and not the domain.
    EXPECT_CALL(*localizer, localizeDotNETFormatString("The website \"{0}\" requires a client certificate.",
                                                       std::vector<std::string>{"portal.intranet.test"}))
        .WillOnce([](const std::string&, const std::vector<std::string>&) {
            return std::string("Le site « portal.intranet.test » demande un certificat client.");
        });
    panel->willCancel();
    handler.pickClientCertificateForHost("portal.intranet.test", "intranet.test", {});

    auto shown = panel->lastPresentation();
    // Stops here if the panel was never shown, before the optional result is dereferenced.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, "Le site « portal.intranet.test » demande un certificat client.");
    EXPECT_EQ(shown->informativeText, std::string("«") + informativeText + "»");
    EXPECT_EQ(shown->defaultButtonTitle, "«Continue»");
    EXPECT_EQ(shown->alternateButtonTitle, "«Cancel»");
}

TEST_F(ClientCertificateChooser, OnlyAChosenIdentityWithACertificateGivesACredential) {
    // Makes a responder with a fixed reply that ignores what is displayed. This allows
    // combinations such as a cancel code together with a selected identity.
    auto answer = [](std::int64_t code, IdentityPtr selection) {
        return [code, selection](const IdentityChooserPanel::Presentation&) {
            return IdentityChooserPanel::Answer{code, selection};
        };
    };
    struct Case {
        const char* name;
        IdentityChooserPanel::Responder responder;
        // Empty means that no credential is expected; otherwise it holds the common name of the
        // chosen identity.
        std::optional<std::string> chosen;
    };
    // Not const, because each responder is moved into the panel's queue. The selection counts only
    // with the default return code: code 2 with alice selected still gives null.
    Case cases[] = {
        {"cancelled", answer(IdentityChooserPanel::alternateReturn, nullptr), std::nullopt},
        {"cancelled with a selection", answer(IdentityChooserPanel::alternateReturn, alice.identity()), std::nullopt},
        {"another code with a selection", answer(2, alice.identity()), std::nullopt},
        {"continued without a selection", answer(IdentityChooserPanel::defaultReturn, nullptr), std::nullopt},
        {"continued with the third",
         [](const IdentityChooserPanel::Presentation& shown) {
             // Picks from the list actually shown, so index 2 of alice, bob and carol is carol.
             // at() throws if the list is shorter than expected.
             return IdentityChooserPanel::Answer{IdentityChooserPanel::defaultReturn, shown.identities.at(2)};
         },
         "carol"},
    };
    for (auto& testCase : cases) {
        panel->willAnswer(std::move(testCase.responder));
        auto credential = handler.pickClientCertificateForHost("h.test", "h.test", {root.subjectNameDER()});
        if (!testCase.chosen) {
            EXPECT_EQ(credential, nullptr) << testCase.name;
            continue;
        }
        ASSERT_NE(credential, nullptr) << testCase.name;
        EXPECT_EQ(credential->identity()->certificate()->commonName(), testCase.chosen) << testCase.name;
    }
}

TEST_F(ClientCertificateChooser, AFailedQueryIsLoggedAndShowsAnEmptyPanel) {
    struct Case {
        const char* name;
        std::function<void(platform::IdentityStore&)> prepare;
    };
    // An empty store and a store whose directory cannot be found are treated alike: both log the
    // same error and still show the panel.
    const Case cases[] = {
        {"nothing matches", [](platform::IdentityStore&) {}},
        {"store directory missing",
         [](platform::IdentityStore& failing) { failing.setDirectory("/nonexistent/orvex/identities"); }},
    };
    for (const auto& testCase : cases) {
        auto failing = std::make_shared<platform::IdentityStore>();
        testCase.prepare(*failing);
        // The preference matches the requested domain, yet the panel must stay empty. A preferred
        // identity is not added when the query itself has failed.
        failing->setPreferredIdentity("intranet.test", alice.identity());
        platform::IdentityStore::setDefaultStore(failing);
        // Set anew for each case and verified at the end of the pass, so each failed query must
        // log exactly one error. Without that, one case could make up for another.
        expectFailedQueryLogged();
        // Confirms the panel with nothing to select, so the handler must cope with a default
        // return that brings no identity.
        panel->willChoose(0);

        EXPECT_EQ(
            handler.pickClientCertificateForHost("portal.intranet.test", "intranet.test", {root.subjectNameDER()}),
            nullptr)
            << testCase.name;
        EXPECT_TRUE(panel->lastPresentation()->identities.empty()) << testCase.name;
        ::testing::Mock::VerifyAndClearExpectations(logger.get());
    }
}

TEST_F(ClientCertificateChooser, OneHandlerServesManyChallenges) {
    // Both answers are queued up front and each call takes one, so the handler must show the panel
    // exactly once per challenge.
    panel->willChoose(0);
    panel->willChoose(1);
    auto first = handler.pickClientCertificateForHost("a.test", "a.test", {root.subjectNameDER()});
    // With both roots accepted the list is alice, bob, carol, dave, and index 1 gives bob. Nothing
    // from the first challenge may carry over.
    auto second = handler.pickClientCertificateForHost("b.test", "b.test",
                                                       {otherRoot.subjectNameDER(), root.subjectNameDER()});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->identity()->certificate()->commonName(), "alice");
    EXPECT_EQ(second->identity()->certificate()->commonName(), "bob");
}

TEST(ClientCertificateChooserDeathTest, LocalizerAndLoggerAreRequired) {
    auto localizer = std::make_shared<NiceMock<testkit::MockLocalizer>>();
    auto logger = std::make_shared<NiceMock<testkit::MockLogger>>();
    // Each constructor call leaves out one collaborator, and the message must say which one, so a
    // missing dependency stops at construction and not at the first challenge.
    EXPECT_DEATH(VXWebKitClientCertificateAuthenticationHandler(nullptr, logger), "without a localizer");
    EXPECT_DEATH(VXWebKitClientCertificateAuthenticationHandler(localizer, nullptr), "without a logger");
}

}  // namespace
