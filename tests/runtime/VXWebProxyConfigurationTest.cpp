/*
 * Checks how web proxy settings become the platform's proxy configurations in a website data
 * store. Most cases run on a fixture whose store starts with two proxies, so a refused call can be
 * told from a successful one by comparing the list before and after. Building a proxy object with
 * a bad host, port or kind goes through; the problem comes to light when the object is appended or
 * overwrites the list, through a false result and the optional error argument, or by ending the
 * process for an unknown kind. The last test installs a handler in the store that plays an engine
 * refusing the offered list.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/runtime/webproxy/VXWebProxyConfiguration.h>

namespace {

using EndpointCreationError = VXWebProxyConfiguration::EndpointCreationError;

// Neither type may be built without arguments, so a proxy cannot exist without a kind, host and
// port. Adding a default constructor to either one stops this file from compiling.
static_assert(!std::is_default_constructible_v<VXWebProxyConfiguration>);
static_assert(!std::is_default_constructible_v<VXWebProxyCredentials>);

// A store that already holds proxies, so that changes and their absence show.
class WebProxy : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so proxies added in one test do not
    // reach the next.
    platform::WebsiteDataStore store;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on
        // exactly two entries. The order matters too: second.test is the last one until a test
        // appends its own.
        ASSERT_TRUE(VXWebProxyConfiguration(VXWebProxyKind::socksV5, "first.test", 1080)
                        .appendToProxyConfigurationsInWKWebsiteDataStore(store));
        ASSERT_TRUE(VXWebProxyConfiguration(VXWebProxyKind::httpConnect, "second.test", 3128)
                        .appendToProxyConfigurationsInWKWebsiteDataStore(store));
    }

    // Appends the proxy and hands back the entry at the end of the list, which relies on append
    // putting new entries last. The checks are not fatal: after a refused append the caller would
    // be looking at the previous last entry.
    platform::ProxyConfigurationPtr appended(const VXWebProxyConfiguration& proxy) {
        platform::ErrorPtr error;
        EXPECT_TRUE(proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store, &error));
        EXPECT_EQ(error, nullptr);
        return store.proxyConfigurations().back();
    }
};

TEST_F(WebProxy, EndpointsThatCannotBeMadeAreRefused) {
    struct Case {
        std::string host;
        std::uint16_t port;
        EndpointCreationError error;
        const char* description;
    };
    // Blank hosts, stray whitespace, a path, user information and an empty label all count as host
    // errors. The last row has a bad host and a bad port at once and expects the host error, so
    // the host has to be judged before the port.
    const Case cases[] = {
        {"", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"   ", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {" \t ", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"\n", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {" proxy.test", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"proxy.test/path", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"user@proxy.test", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"proxy..test", 8080, EndpointCreationError::hostParsing, "Failed to parse host."},
        {"proxy.test", 0, EndpointCreationError::portParsing, "Failed to parse port."},
        {"   ", 0, EndpointCreationError::hostParsing, "Failed to parse host."},
    };
    // This is a copy, so a change in the store cannot alter it as well and hide itself from the
    // comparison below.
    auto before = store.proxyConfigurations();
    for (const auto& testCase : cases) {
        // One object serves both the append and the overwrite, so a first refusal must not change
        // how the second call answers.
        VXWebProxyConfiguration proxy(VXWebProxyKind::httpConnect, testCase.host, testCase.port);
        for (bool overwrite : {false, true}) {
            // Declared inside the loop so that it starts out null for both calls; an error found
            // afterwards was set by this call and is not left over from the last one.
            platform::ErrorPtr error;
            bool applied = overwrite ? proxy.overwriteProxyConfigurationsInWKWebsiteDataStore(store, &error)
                                     : proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store, &error);
            EXPECT_FALSE(applied) << "'" << testCase.host << "'";
            // Fatal, because the lines below dereference the error.
            ASSERT_NE(error, nullptr) << "'" << testCase.host << "'";
            EXPECT_TRUE(platform::isError(error, testCase.error)) << "'" << testCase.host << "'";
            EXPECT_EQ(error->domain(), "OrvexSDKKit.VXWebProxyConfiguration.EndpointCreationError");
            EXPECT_EQ(error->localizedDescription(), testCase.description);
            EXPECT_EQ(store.proxyConfigurations(), before) << "'" << testCase.host << "'";
        }
        // Without an error argument the refusal still has to be told by the return value.
        EXPECT_FALSE(proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store));
    }
}

TEST_F(WebProxy, HostsOfEveryFormAreAccepted) {
    for (const char* host : {"proxy.example.test", "proxy", "10.0.0.1", "::1", "[2001:db8::1]", "bücher.test",
                             "under_score.test", "trailing.dot."}) {
        // The store is not emptied between hosts, so it grows from 2 to 10 entries over the eight
        // of them. The host must come back exactly as written, with the brackets, the trailing dot
        // and the non-ASCII letter kept, and 65535 is the highest port the type can hold.
        auto configuration = appended(VXWebProxyConfiguration(VXWebProxyKind::httpConnect, host, 65535));
        EXPECT_EQ(configuration->endpoint().host(), host);
        EXPECT_EQ(configuration->endpoint().port().value(), 65535);
    }
}

TEST_F(WebProxy, KindsBuildTheirConfiguration) {
    auto http = appended(VXWebProxyConfiguration(VXWebProxyKind::httpConnect, "proxy.test", 8080));
    EXPECT_EQ(http->kind(), platform::ProxyConfiguration::Kind::httpConnect);
    EXPECT_EQ(http->tlsOptions(), nullptr);

    auto https = appended(VXWebProxyConfiguration(VXWebProxyKind::httpsConnect, "proxy.test", 8443));
    // Both HTTP kinds map to the platform's httpConnect. What sets an HTTPS proxy apart is that it
    // carries TLS options, which are null for the plain kind above.
    EXPECT_EQ(https->kind(), platform::ProxyConfiguration::Kind::httpConnect);
    ASSERT_NE(https->tlsOptions(), nullptr);
    EXPECT_TRUE(https->tlsOptions()->verifiesPeer());
    EXPECT_EQ(https->tlsOptions()->minimumVersion(), "TLSv1.2");

    auto socks = appended(VXWebProxyConfiguration(VXWebProxyKind::socksV5, "socks.test", 1080));
    EXPECT_EQ(socks->kind(), platform::ProxyConfiguration::Kind::socksV5);
    EXPECT_EQ(socks->endpoint().host(), "socks.test");
    EXPECT_EQ(socks->endpoint().port().value(), 1080);
}

TEST_F(WebProxy, SettingsArePassedOn) {
    VXWebProxyConfiguration proxy(VXWebProxyKind::httpConnect, "proxy.test", 8080);
    EXPECT_FALSE(proxy.allowFailover());
    EXPECT_TRUE(proxy.excludedDomains().empty());
    EXPECT_EQ(proxy.credentials(), nullptr);

    // Appended before the setters run, so this entry shows that the defaults are passed on.
    auto plain = appended(proxy);
    EXPECT_FALSE(plain->allowFailover());
    EXPECT_TRUE(plain->excludedDomains().empty());
    EXPECT_EQ(plain->credential(), std::nullopt);

    proxy.setAllowFailover(true);
    // The domains are deliberately out of alphabetical order, so a list that was sorted on the way
    // would fail the comparison below.
    proxy.setExcludedDomains({"zeta.test", "alpha.test", "*.local"});
    proxy.setCredentials(std::make_shared<VXWebProxyCredentials>("proxy-user", "s3cret"));
    auto configured = appended(proxy);
    EXPECT_TRUE(configured->allowFailover());
    EXPECT_EQ(configured->excludedDomains(), (std::vector<std::string>{"zeta.test", "alpha.test", "*.local"}));
    // Stops here when no credential was passed on, because the next lines dereference the
    // optional.
    ASSERT_TRUE(configured->credential());
    EXPECT_EQ(configured->credential()->username, "proxy-user");
    EXPECT_EQ(configured->credential()->password, "s3cret");
}

TEST_F(WebProxy, AppendKeepsOrderAndOverwriteLeavesOne) {
    auto existing = store.proxyConfigurations();
    ASSERT_EQ(existing.size(), 2u);
    VXWebProxyConfiguration proxy(VXWebProxyKind::httpsConnect, "third.test", 443);

    EXPECT_TRUE(proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store));
    auto three = store.proxyConfigurations();
    ASSERT_EQ(three.size(), 3u);
    // The earlier entries must be the same ones in the same places, not merely the same in number.
    EXPECT_EQ(three[0], existing[0]);
    EXPECT_EQ(three[1], existing[1]);
    EXPECT_EQ(three[2]->endpoint().host(), "third.test");

    // Appending the same proxy again is not merged with the first: the list goes from 3 entries to
    // 4.
    EXPECT_TRUE(proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store));
    EXPECT_EQ(store.proxyConfigurations().size(), 4u);

    platform::ErrorPtr error;
    // Overwriting replaces the four entries, the two from SetUp included, with a single one.
    EXPECT_TRUE(proxy.overwriteProxyConfigurationsInWKWebsiteDataStore(store, &error));
    EXPECT_EQ(error, nullptr);
    ASSERT_EQ(store.proxyConfigurations().size(), 1u);
    EXPECT_EQ(store.proxyConfigurations()[0]->endpoint().host(), "third.test");
}

TEST(WebProxyKind, RawValues) {
    EXPECT_EQ(VXWebProxyKindFromRawValue(0), VXWebProxyKind::httpConnect);
    EXPECT_EQ(VXWebProxyKindFromRawValue(1), VXWebProxyKind::httpsConnect);
    EXPECT_EQ(VXWebProxyKindFromRawValue(2), VXWebProxyKind::socksV5);
    // The values just outside the range, -1 and 3, give no kind instead of being clamped to a
    // neighbour.
    EXPECT_EQ(VXWebProxyKindFromRawValue(-1), std::nullopt);
    EXPECT_EQ(VXWebProxyKindFromRawValue(3), std::nullopt);
}

TEST(WebProxyConfiguration, IsSupportedAndItsUnsupportedErrorReadsAsGiven) {
    EXPECT_TRUE(VXWebProxyConfiguration::isSupported());
    // The error is built straight from its enumerator, because with support present no call in
    // this test would produce it.
    auto error = platform::errorFrom(VXWebProxyConfiguration::Errors::unsupported);
    EXPECT_EQ(error->domain(), "OrvexSDKKit.VXWebProxyConfiguration.Errors");
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(error->localizedDescription(), "Web Proxies are supported only on macOS 14.0 or higher.");
    EXPECT_EQ(platform::errorFrom(EndpointCreationError::portParsing)->code(), 1);
}

TEST(WebProxyConfigurationDeathTest, AKindOutsideTheEnumerationStops) {
    platform::WebsiteDataStore store;
    // Construction with the value 7 has to go through, since it happens outside the death check
    // and a stop here would end the whole test program.
    VXWebProxyConfiguration proxy(static_cast<VXWebProxyKind>(7), "proxy.test", 8080);
    // EXPECT_DEATH runs the append in a child process and matches its error output, so the message
    // must name the offending value.
    EXPECT_DEATH(proxy.appendToProxyConfigurationsInWKWebsiteDataStore(store), "Unexpected VXWebProxyKind value 7");
}

}  // namespace

namespace {

// An engine that cannot express the proxies refuses them: the store keeps
// what it had and the host hears the configuration's own error, with the
// engine's reason beneath it.
TEST_F(WebProxy, ProxiesTheEngineCannotExpressAreRefusedAndTheStoreKeepsItsOwn) {
    const auto before = store.proxyConfigurations();
    // The handler is offered the whole list as it would become, not just the new proxy. Appending
    // to two entries offers 3 and is refused, while the overwrite further down offers 1 and
    // passes; a null result means acceptance.
    store.setProxyConfigurationsHandler([](const std::vector<platform::ProxyConfigurationPtr>& offered) {
        return offered.size() > 2 ? platform::Error::make("Engine", 7, "one proxy at most") : nullptr;
    });
    platform::ErrorPtr error;
    EXPECT_FALSE(VXWebProxyConfiguration(VXWebProxyKind::socksV5, "third.test", 1080)
                     .appendToProxyConfigurationsInWKWebsiteDataStore(store, &error));
    EXPECT_TRUE(platform::isError(error, VXWebProxyConfiguration::Errors::unsupported));
    // Both levels must be present before the underlying error is read.
    ASSERT_TRUE(error && error->underlyingError());
    EXPECT_EQ(error->underlyingError()->localizedDescription(), "one proxy at most");
    EXPECT_EQ(store.proxyConfigurations(), before);
    // What the engine can express, it takes.
    EXPECT_TRUE(VXWebProxyConfiguration(VXWebProxyKind::socksV5, "only.test", 1080)
                    .overwriteProxyConfigurationsInWKWebsiteDataStore(store, &error));
    // The error variable went into the overwrite still holding the earlier refusal, so success is
    // judged by the return value and the store.
    ASSERT_EQ(store.proxyConfigurations().size(), 1u);
    EXPECT_EQ(store.proxyConfigurations()[0]->endpoint().host(), "only.test");
}

}  // namespace
