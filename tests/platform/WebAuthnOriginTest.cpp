#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::fido::isSameOrigin;
using platform::fido::WebAuthnOrigin;
using platform::fido::WebAuthnOriginError;
using Kind = WebAuthnOriginError::Kind;

struct OriginCase {
    const char* name;
    const char* url;
    const char* origin;  // nullptr when parsing fails
    const char* host;
    Kind error = Kind::notAURL;
};

void PrintTo(const OriginCase& c, std::ostream* out) { *out << c.name; }

class OriginParsing : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginParsing, GivesTheSerialisedOriginOrTheError) {
    const auto& c = GetParam();
    if (c.origin) {
        const auto parsed = WebAuthnOrigin::parse(c.url);
        EXPECT_EQ(parsed.origin, c.origin);
        EXPECT_EQ(parsed.host, c.host);
    } else {
        try {
            WebAuthnOrigin::parse(c.url);
            ADD_FAILURE() << c.url << " parsed";
        } catch (const WebAuthnOriginError& error) {
            EXPECT_EQ(error.kind(), c.error) << error.what();
        }
    }
}

const OriginCase originCases[] = {
    {"Plain", "https://example.com", "https://example.com", "example.com"},
    {"PathQueryFragmentDropped", "https://example.com/a/b?c=d#e", "https://example.com", "example.com"},
    {"DefaultPortLeftOut", "https://example.com:443/", "https://example.com", "example.com"},
    {"OtherPortKept", "https://example.com:8443", "https://example.com:8443", "example.com"},
    {"PortWithLeadingZeros", "https://example.com:0443", "https://example.com", "example.com"},
    {"EmptyPort", "https://example.com:/x", "https://example.com", "example.com"},
    {"HttpDefaultPortOnLoopback", "http://localhost:80", "http://localhost", "localhost"},
    {"UpperCaseSchemeAndHost", "HTTPS://WWW.Example.COM", "https://www.example.com", "www.example.com"},
    {"UserInfoDropped", "https://user:secret@example.com", "https://example.com", "example.com"},
    {"InternationalName", "https://b\xc3\xbc\x63her.example", "https://xn--bcher-kva.example", "xn--bcher-kva.example"},
    {"InternationalUpperCase", "https://B\xc3\x9c\x43HER.example", "https://xn--bcher-kva.example",
     "xn--bcher-kva.example"},
    {"FullWidthDotsMapped", "https://example\xef\xbc\x8e\x63om", "https://example.com", "example.com"},
    {"SharpSNotTransitional", "https://fa\xc3\x9f.de", "https://xn--fa-hia.de", "xn--fa-hia.de"},
    {"IPv4", "https://192.168.0.1:8443", "https://192.168.0.1:8443", "192.168.0.1"},
    {"IPv6Compressed", "https://[2001:DB8:0:0:0:0:0:1]", "https://[2001:db8::1]", "[2001:db8::1]"},
    {"HttpLoopbackAddress", "http://127.0.0.1:3000", "http://127.0.0.1:3000", "127.0.0.1"},
    {"HttpLoopbackIPv6", "http://[::1]", "http://[::1]", "[::1]"},
    {"HttpLocalhostSubdomain", "http://app.localhost", "http://app.localhost", "app.localhost"},
    {"HttpElsewhere", "http://example.com", nullptr, nullptr, Kind::notSecureContext},
    {"FtpScheme", "ftp://example.com", nullptr, nullptr, Kind::notSecureContext},
    {"FileScheme", "file:///etc/passwd", nullptr, nullptr, Kind::missingHost},
    {"JavascriptScheme", "javascript:alert(1)", nullptr, nullptr, Kind::missingHost},
    {"DataScheme", "data:text/html,hi", nullptr, nullptr, Kind::missingHost},
    {"NoScheme", "example.com", nullptr, nullptr, Kind::notAURL},
    {"EmptyScheme", "://example.com", nullptr, nullptr, Kind::notAURL},
    {"BadSchemeCharacter", "ht_tp://example.com", nullptr, nullptr, Kind::notAURL},
    {"EmptyHost", "https://", nullptr, nullptr, Kind::missingHost},
    {"OnlyPort", "https://:443", nullptr, nullptr, Kind::missingHost},
    {"PortTooLarge", "https://example.com:65536", nullptr, nullptr, Kind::notAURL},
    {"PortNotANumber", "https://example.com:https", nullptr, nullptr, Kind::notAURL},
    {"SpaceInHost", "https://exa mple.com", nullptr, nullptr, Kind::notAURL},
    {"PercentInHost", "https://exa%6dple.com", nullptr, nullptr, Kind::notAURL},
    {"FullWidthSlashInHost", "https://a\xef\xbc\x8f\x62.com", nullptr, nullptr, Kind::notAURL},
    {"BadIPv4", "https://1.2.3.256", nullptr, nullptr, Kind::notAURL},
    {"NumericLastLabel", "https://example.123", nullptr, nullptr, Kind::notAURL},
    {"UnclosedIPv6", "https://[::1", nullptr, nullptr, Kind::notAURL},
    {"BidiRuleBroken", "https://a\xd7\x90.com", nullptr, nullptr, Kind::notAURL},
};

INSTANTIATE_TEST_SUITE_P(Table, OriginParsing, testing::ValuesIn(originCases), testkit::NamedBy<&OriginCase::name>());

// A page states its origin, never a URL: what a URL has beyond the origin
// makes the text no origin rather than being dropped.
TEST(OriginText, TakesSchemeHostAndPortOnly) {
    EXPECT_EQ(WebAuthnOrigin::parseOrigin("https://Example.com:8443").origin, "https://example.com:8443");
    EXPECT_EQ(WebAuthnOrigin::parseOrigin("http://[::1]:3000").host, "[::1]");
    for (const char* text :
         {"https://user:pass@example.com", "https://@example.com", "https://example.com/", "https://example.com/login",
          "https://example.com?a", "https://example.com#a", "https://example.com\\x"}) {
        try {
            WebAuthnOrigin::parseOrigin(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const WebAuthnOriginError& error) {
            EXPECT_EQ(error.kind(), Kind::notAnOrigin) << text;
        }
    }
    EXPECT_THROW(WebAuthnOrigin::parseOrigin("http://example.com"), WebAuthnOriginError);
}

TEST(OriginComparison, ComparesSchemeHostAndPortWithDefaultsAbsent) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"https://example.com", "https://example.com:443", true},
        {"https://Example.com/page", "https://example.com", true},
        {"https://example.com", "http://example.com", false},
        {"https://example.com", "https://example.com:8443", false},
        {"https://example.com", "https://www.example.com", false},
        {"http://example.com:80", "http://example.com", true},
        {"https://example.com", "not a url", false},
        {"", "", false},
    };
    for (auto [first, second, same] : cases) EXPECT_EQ(isSameOrigin(first, second), same) << first << " " << second;
}

}  // namespace
