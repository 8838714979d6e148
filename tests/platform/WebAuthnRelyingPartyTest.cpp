#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/platform/fido/PublicSuffixList.h>
#include <OrvexSDKKit/platform/fido/RelyingPartyID.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::fido::isRegistrableDomainSuffixOrEqual;

struct RelyingPartyCase {
    const char* name;
    const char* rpId;
    const char* host;
    bool allowed;
};

void PrintTo(const RelyingPartyCase& c, std::ostream* out) { *out << c.name; }

class RelyingPartyRule : public testing::TestWithParam<RelyingPartyCase> {};

TEST_P(RelyingPartyRule, AgainstTheSystemPublicSuffixList) {
    const auto& c = GetParam();
    EXPECT_EQ(isRegistrableDomainSuffixOrEqual(c.rpId, c.host, platform::fido::systemPublicSuffixList()), c.allowed);
}

const RelyingPartyCase relyingPartyCases[] = {
    {"Equal", "example.com", "example.com", true},
    {"EqualDifferentCase", "Example.COM", "example.com", true},
    {"RegistrableSuffix", "example.com", "login.example.com", true},
    {"DeeperSuffix", "login.example.com", "a.b.login.example.com", true},
    {"SuffixInsideMultiLabelPublicSuffix", "example.co.uk", "www.example.co.uk", true},
    {"PublicSuffixRefused", "com", "example.com", false},
    {"MultiLabelPublicSuffixRefused", "co.uk", "example.co.uk", false},
    {"PrivatePublicSuffixRefused", "github.io", "someone.github.io", false},
    {"EqualToPrivatePublicSuffixHost", "github.io", "github.io", true},
    {"SubdomainNotParent", "login.example.com", "example.com", false},
    {"SiblingRefused", "other.example.com", "login.example.com", false},
    {"LookalikeWithoutDot", "ample.com", "example.com", false},
    {"LookalikeSuffixText", "example.com", "evilexample.com", false},
    {"LookalikeOtherTLD", "example.com.evil", "example.com", false},
    {"InternationalMatchesASCII", "b\xc3\xbc\x63her.example", "xn--bcher-kva.example", true},
    {"IPEqual", "192.168.0.1", "192.168.0.1", true},
    {"IPSuffixRefused", "0.1", "192.168.0.1", false},
    {"IPv6UnbracketedIsNoHost", "::1", "[::1]", false},
    {"IPv6BracketedEqual", "[::1]", "[0:0::1]", true},
    {"DomainOnIPHost", "example.com", "192.168.0.1", false},
    {"EmptyIdentifier", "", "example.com", false},
    {"IdentifierWithPort", "example.com:443", "example.com", false},
    {"IdentifierWithPath", "example.com/x", "example.com", false},
};

INSTANTIATE_TEST_SUITE_P(Table, RelyingPartyRule, testing::ValuesIn(relyingPartyCases),
                         testkit::NamedBy<&RelyingPartyCase::name>());

TEST(RelyingPartyRule, AsksEveryNameFromTheSuffixUpToTheHost) {
    std::vector<std::string> asked;
    const auto recording = [&asked](const std::string& name) {
        asked.push_back(name);
        return name == "b.c.example";
    };
    // "b.c.example" is a public suffix here, so "c.example" lies inside the
    // host's public suffix and is no registrable domain of it.
    EXPECT_FALSE(isRegistrableDomainSuffixOrEqual("c.example", "a.b.c.example", recording));
    EXPECT_EQ(asked, (std::vector<std::string>{"c.example", "b.c.example"}));
    asked.clear();
    EXPECT_TRUE(isRegistrableDomainSuffixOrEqual("b.c.example", "b.c.example", recording));
    EXPECT_TRUE(asked.empty());
}

TEST(PublicSuffixList, AnswersFromTheInstalledList) {
    const auto isPublicSuffix = platform::fido::systemPublicSuffixList();
    for (const char* name : {"com", "co.uk", "github.io", "xn--p1ai"}) EXPECT_TRUE(isPublicSuffix(name)) << name;
    for (const char* name : {"example.com", "example.co.uk", "someone.github.io"})
        EXPECT_FALSE(isPublicSuffix(name)) << name;
}

}  // namespace
