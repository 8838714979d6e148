// Client certificates on a real WebKit view: a TLS server of the test's own
// that requires one sees the identity the person chose in the handler's
// chooser, with its key (the handshake proves it), and the choice holds for
// the session; a cancel fails the load.

#include <gtest/gtest.h>

#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>
#include <OrvexSDKKit/platform/security/IdentityChooserPanel.h>
#include <OrvexSDKKit/platform/security/IdentityStore.h>
#include <OrvexSDKKit/runtime/security/VXWebKitClientCertificateAuthenticationHandler.h>

#include "gtk/web/WebKitPage.h"
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>
#include <OrvexSDKKit/testing/gtest/MockLogger.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using testkit::TestCertificate;

testkit::CertificateOptions client(const std::string& name) {
    testkit::CertificateOptions options;
    options.commonName = name;
    return options;
}

class WebKitClientCertificate : public webtest::WebKitPage {
protected:
    void SetUp() override {
        webtest::WebKitPage::SetUp();
        store->add(alice.identity());
        store->add(bob.identity());
        platform::IdentityStore::setDefaultStore(store);
        orvex::gtk::setClientCertificateHandler(
            *webView, std::make_shared<VXWebKitClientCertificateAuthenticationHandler>(localizer, logger));
        server->requireClientCertificate();
        server->serve("/private.html", "text/html", "<!doctype html><title>PASS</title>");
    }
    void TearDown() override {
        webtest::WebKitPage::TearDown();
        platform::IdentityStore::setDefaultStore(nullptr);
        EXPECT_EQ(panel->pendingAnswers(), 0u);
    }

    TestCertificate root = TestCertificate::authority("Client Root");
    TestCertificate alice = root.issue(client("alice"));
    TestCertificate bob = root.issue(client("bob"));
    std::shared_ptr<platform::IdentityStore> store = std::make_shared<platform::IdentityStore>();
    std::shared_ptr<testing::NiceMock<testkit::MockLocalizer>> localizer =
        std::make_shared<testing::NiceMock<testkit::MockLocalizer>>();
    std::shared_ptr<testing::NiceMock<testkit::MockLogger>> logger =
        std::make_shared<testing::NiceMock<testkit::MockLogger>>();
    std::shared_ptr<platform::IdentityChooserPanel> panel = platform::IdentityChooserPanel::shared();
};

TEST_F(WebKitClientCertificate, TheServerSeesTheChosenIdentitysCertificate) {
    panel->willChoose(1);
    load("/private.html");
    EXPECT_EQ(waitForOutcome(20), "PASS") << loadError;
    const auto presented = server->clientCertificates();
    ASSERT_FALSE(presented.empty());
    for (const auto& der : presented) EXPECT_EQ(der, bob.der().bytes());
    ASSERT_TRUE(panel->lastPresentation());
    EXPECT_EQ(panel->lastPresentation()->identities.size(), 2u);
    // The choice is kept for the session: a later connection to the host is
    // answered without asking again (the chooser has no answer left).
    load("/private.html?again");
    EXPECT_EQ(waitForOutcome(20), "PASS") << loadError;
}

TEST_F(WebKitClientCertificate, ACancelFailsTheLoad) {
    panel->willCancel();
    load("/private.html");
    EXPECT_FALSE(loadError.empty());
    EXPECT_NE(title(), "PASS");
    EXPECT_TRUE(server->clientCertificates().empty());
    EXPECT_TRUE(server->requestedPaths().empty());
}

}  // namespace
