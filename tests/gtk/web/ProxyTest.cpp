// Proxies from VXWebProxyConfiguration on a real WebKit view: a page load
// goes through the HTTP CONNECT or SOCKS 5 proxy the test runs, which sees
// the page's host and port; a proxy's challenge is answered with the
// configuration's credential; an excluded domain goes direct; proxies the
// session cannot express are refused with the configuration's error.

#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyConfiguration.h>

#include "gtk/web/TunnelProxy.h"
#include "gtk/web/WebKitPage.h"

namespace {

using webtest::TunnelProxy;

// One row of the proxy matrix. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct ProxyCase {
    const char* name;
    TunnelProxy::Kind kind;
    bool asksForCredential;
    // What the proxy gets first where it asks: an HTTP proxy a request
    // without the credential, which it then challenges.
    const char* firstGiven;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const ProxyCase& testCase, std::ostream* out) { *out << testCase.name; }

class WebKitProxy : public webtest::WebKitPage, public ::testing::WithParamInterface<ProxyCase> {
protected:
    void SetUp() override {
        webtest::WebKitPage::SetUp();
        // The title is fixed, so "PASS" proves that the page loaded and nothing about the route;
        // the proxy's own records have to show that.
        server->serve("/page.html", "text/html", "<!doctype html><title>PASS</title>");
    }
    // The password holds a colon on purpose: the joined text is "alice:s3cret:pw", where the user
    // name ends at the first colon and the rest belongs to the password.
    static TunnelProxy::Credential credential() { return {"alice", "s3cret:pw"}; }
    static VXWebProxyKind kindOf(TunnelProxy::Kind kind) {
        return kind == TunnelProxy::Kind::httpConnect ? VXWebProxyKind::httpConnect : VXWebProxyKind::socksV5;
    }
};

TEST_P(WebKitProxy, ThePageLoadGoesThroughTheProxy) {
    const auto& param = GetParam();
    // The proxy must exist before the configuration, because its port is known once it listens.
    TunnelProxy proxy(param.kind, param.asksForCredential ? std::optional(credential()) : std::nullopt);
    VXWebProxyConfiguration configuration(kindOf(param.kind), "127.0.0.1", static_cast<std::uint16_t>(proxy.port()));
    if (param.asksForCredential) {
        configuration.setCredentials(std::make_shared<VXWebProxyCredentials>("alice", "s3cret:pw"));
    }
    // The store gets the proxy before the first load, so that the load's connections already use
    // it.
    platform::ErrorPtr error;
    ASSERT_TRUE(
        configuration.overwriteProxyConfigurationsInWKWebsiteDataStore(*orvex::gtk::websiteDataStore(*webView), &error))
        << error->localizedDescription();
    load("/page.html");
    EXPECT_EQ(waitForOutcome(20), "PASS");
    const auto targets = proxy.targets();
    // A direct load would also show "PASS"; a recorded target is what proves the tunnel.
    ASSERT_FALSE(targets.empty()) << ::testing::PrintToString(proxy.credentialsGiven());
    for (const auto& target : targets) EXPECT_EQ(target, "localhost:" + std::to_string(server->port()));
    const auto given = proxy.credentialsGiven();
    // A proxy that asks for nothing records no credentials, so the checks below apply to the
    // asking kinds alone.
    if (!param.asksForCredential) {
        EXPECT_TRUE(given.empty()) << ::testing::PrintToString(given);
        return;
    }
    const std::string right = credential().username + ":" + credential().password;
    // This has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(given.empty());
    // HTTP sends a bare request first and is challenged, giving "(none)"; SOCKS 5 agrees on the
    // method beforehand, so its first record is already the credential.
    EXPECT_EQ(given.front(), param.firstGiven);
    EXPECT_NE(std::find(given.begin(), given.end(), right), given.end()) << ::testing::PrintToString(given);
    // Several connections may repeat the exchange, so the number of records is left open, but a
    // wrong credential fails.
    for (const auto& text : given) EXPECT_TRUE(text == right || text == "(none)") << text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WebKitProxy,
    ::testing::Values(ProxyCase{"HTTPConnect", TunnelProxy::Kind::httpConnect, false, ""},
                      ProxyCase{"HTTPConnectAskingForTheCredential", TunnelProxy::Kind::httpConnect, true, "(none)"},
                      ProxyCase{"SOCKS5", TunnelProxy::Kind::socks5, false, ""},
                      ProxyCase{"SOCKS5AskingForTheCredential", TunnelProxy::Kind::socks5, true, "alice:s3cret:pw"}),
    [](const auto& info) { return std::string(info.param.name); });

class WebKitProxyRules : public webtest::WebKitPage {
protected:
    void SetUp() override {
        webtest::WebKitPage::SetUp();
        server->serve("/page.html", "text/html", "<!doctype html><title>PASS</title>");
    }
};

// Two loads share one proxy: the first before the store has any configuration, the second with
// localhost excluded. The count at the end covers both.
TEST_F(WebKitProxyRules, AnExcludedDomainAndNoConfigurationGoDirect) {
    TunnelProxy proxy(TunnelProxy::Kind::httpConnect);
    load("/page.html");
    EXPECT_EQ(waitForOutcome(20), "PASS");
    VXWebProxyConfiguration configuration(VXWebProxyKind::httpConnect, "127.0.0.1",
                                          static_cast<std::uint16_t>(proxy.port()));
    configuration.setExcludedDomains({"localhost"});
    ASSERT_TRUE(
        configuration.overwriteProxyConfigurationsInWKWebsiteDataStore(*orvex::gtk::websiteDataStore(*webView)));
    // Leaving the page first clears its title, so the second wait cannot be met by the first
    // load's "PASS".
    webkit_web_view_load_uri(view, "about:blank");
    load("/page.html?again");
    EXPECT_EQ(waitForOutcome(20), "PASS");
    // The proxy counts a connection as it accepts it, before any handshake, so even an attempt
    // that failed would show here.
    EXPECT_EQ(proxy.connections(), 0);
}

// Each row carries a single reason for refusal: the kind, the failover flag, or being the second
// proxy in the store.
struct RefusalCase {
    const char* name;
    VXWebProxyKind kind;
    bool allowFailover;
    bool second;  // a second proxy after the first
};

void PrintTo(const RefusalCase& testCase, std::ostream* out) { *out << testCase.name; }

class WebKitProxyRefusal : public webtest::WebKitPage, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WebKitProxyRefusal, IsRefusedWithTheConfigurationsErrorAndTheStoreKeepsItsProxy) {
    auto store = orvex::gtk::websiteDataStore(*webView);
    ASSERT_TRUE(store);
    // No page is loaded in this test, so nothing needs to listen on these ports.
    VXWebProxyConfiguration first(VXWebProxyKind::socksV5, "127.0.0.1", 1080);
    const auto& param = GetParam();
    VXWebProxyConfiguration proxy(param.kind, "127.0.0.1", 3128);
    proxy.setAllowFailover(param.allowFailover);
    if (param.second) {
        // This one must succeed, so that the refusal below is due to the second proxy and not to
        // the first.
        ASSERT_TRUE(first.overwriteProxyConfigurationsInWKWebsiteDataStore(*store));
    }
    // Taken after the optional first proxy, so the comparison at the end shows that a refused call
    // left the list as it was.
    const auto before = store->proxyConfigurations();
    platform::ErrorPtr error;
    EXPECT_FALSE(param.second ? proxy.appendToProxyConfigurationsInWKWebsiteDataStore(*store, &error)
                              : proxy.overwriteProxyConfigurationsInWKWebsiteDataStore(*store, &error));
    EXPECT_TRUE(platform::isError(error, VXWebProxyConfiguration::Errors::unsupported));
    // The error has two layers: the configuration's own code outside and the GTK adapter's reason
    // beneath it. Both must exist before the code is read.
    ASSERT_TRUE(error && error->underlyingError());
    EXPECT_EQ(error->underlyingError()->code(), orvex::gtk::proxyConfigurationUnsupported);
    EXPECT_EQ(store->proxyConfigurations(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebKitProxyRefusal,
                         ::testing::Values(RefusalCase{"HTTPSConnect", VXWebProxyKind::httpsConnect, false, false},
                                           RefusalCase{"Failover", VXWebProxyKind::httpConnect, true, false},
                                           RefusalCase{"SecondProxy", VXWebProxyKind::httpConnect, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain WebView not made by the GTK wrapper has no WebKit store behind it, and the answer is
// null rather than a failure.
TEST(WebKitProxyStore, AWebViewThatIsNoWrapperHasNone) {
    platform::WebView standIn;
    EXPECT_EQ(orvex::gtk::websiteDataStore(standIn), nullptr);
}

}  // namespace
