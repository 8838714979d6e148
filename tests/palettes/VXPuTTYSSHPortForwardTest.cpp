/*
 * Checks reading PuTTY's text for a port forward, writing it back, and writing the matching
 * OpenSSH option. Reading takes off an optional protocol digit and a kind letter, then splits the
 * rest at equals signs; writing starts from a constructed Forward. A dynamic forward is written
 * without its destination in both forms, and the protocol digit appears in the PuTTY form alone.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/palettes/VXPuTTYSSHPortForward.h>

namespace {

using Forward = VXPuTTYSSHPortForward;
using Location = Forward::Location;
using IPProtocol = Forward::IPProtocol;

TEST(VXPuTTYSSHPortForwardParsing, ReadsEveryShapeAndNeverRefusesText) {
    struct Case {
        const char* text;
        Location location;
        IPProtocol protocol;
        const char* sourcePort;
        const char* destination;
    };
    // The equals sign decides the kind before the letter does. Without one the result is dynamic,
    // even for "4X1080"; with one it is remote for a capital R and local otherwise, so
    // "D1080=server:22" and "r2222=server:22" are both local. Text from a second equals sign on is
    // dropped, which leaves "a" as the destination of "L8080=a=b".
    const Case cases[] = {
        {"L8080=server:80", Location::local, IPProtocol::any, "8080", "server:80"},
        {"R2222=server:22", Location::remote, IPProtocol::any, "2222", "server:22"},
        {"r2222=server:22", Location::local, IPProtocol::any, "2222", "server:22"},
        {"4R8080=server:80", Location::remote, IPProtocol::ipv4, "8080", "server:80"},
        {"6L8080=::1:80", Location::local, IPProtocol::ipv6, "8080", "::1:80"},
        {"4D1080=server:22", Location::local, IPProtocol::ipv4, "1080", "server:22"},
        {"D1080=server:22", Location::local, IPProtocol::any, "1080", "server:22"},
        {"X1=y", Location::local, IPProtocol::any, "1", "y"},
        {"L8080=a=b", Location::local, IPProtocol::any, "8080", "a"},
        {"L8080=", Location::local, IPProtocol::any, "8080", ""},
        {"Lport=", Location::local, IPProtocol::any, "port", ""},
        {"D1080", Location::dynamic, IPProtocol::any, "1080", ""},
        {"d1080", Location::dynamic, IPProtocol::any, "1080", ""},
        {"4D1080", Location::dynamic, IPProtocol::ipv4, "1080", ""},
        {"4X1080", Location::dynamic, IPProtocol::ipv4, "1080", ""},
        {"6D", Location::dynamic, IPProtocol::ipv6, "", ""},
        {"L8080", Location::dynamic, IPProtocol::any, "", ""},
        {"R\u00e9\u0301=h:1", Location::remote, IPProtocol::any, "\u00e9\u0301", "h:1"},
        // Leaving nothing where the rules cut must not stop anything.
        {"=server:80", Location::local, IPProtocol::any, "", "server:80"},
        {"4", Location::dynamic, IPProtocol::ipv4, "", ""},
        {"6=x", Location::local, IPProtocol::ipv6, "", "x"},
        {"=", Location::local, IPProtocol::any, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto forward = Forward::portForwardWithPuTTYStringValue(c.text);
        // A null result ends the test here, before the pointer is dereferenced below.
        ASSERT_TRUE(forward);
        EXPECT_EQ(forward->location(), c.location);
        EXPECT_EQ(forward->ipProtocol(), c.protocol);
        EXPECT_EQ(forward->sourcePort(), c.sourcePort);
        EXPECT_EQ(forward->destination(), c.destination);
    }
    // Empty text is the exception to the rule in the test's name: it gives no object.
    EXPECT_EQ(Forward::portForwardWithPuTTYStringValue(""), nullptr);
}

TEST(VXPuTTYSSHPortForwardParsing, CutsAtCharactersNotBytes) {
    // "4" followed by a combining accent is one character that is not "4".
    auto forward = Forward::portForwardWithPuTTYStringValue("4\u0301D1080");
    ASSERT_TRUE(forward);
    // No protocol is recognised, and the port comes out empty although the text ends in 1080.
    EXPECT_EQ(forward->ipProtocol(), IPProtocol::any);
    EXPECT_EQ(forward->sourcePort(), "");
    // Once the 6 is taken off, the kind is the accented letter, which is two code points and four
    // bytes in UTF-8. Cutting a single byte or code point would leave the remainder in front of
    // the port; cutting the whole character leaves "x".
    auto accented = Forward::portForwardWithPuTTYStringValue("6\u00e9\u0301x=h");
    EXPECT_EQ(accented->sourcePort(), "x");
    EXPECT_EQ(accented->location(), Location::local);
}

TEST(VXPuTTYSSHPortForwardWriting, WritesBothForms) {
    struct Case {
        Location location;
        IPProtocol protocol;
        const char* destination;
        const char* putty;
        const char* openSSH;
    };
    // In the OpenSSH form the last colon parts host from port, so "::1:80" is host ::1 and port
    // 80, joined by slashes because the host has colons of its own. A destination without a colon
    // serves as both host and port, giving "server:server", and an empty one gives "8080::".
    // Values outside the enumerations, such as 7 and 9, are written as local and any.
    const Case cases[] = {
        {Location::local, IPProtocol::any, "server:80", "L8080=server:80", "-L 8080:server:80"},
        {Location::remote, IPProtocol::ipv4, "server:80", "4R8080=server:80", "-R 8080:server:80"},
        {Location::local, IPProtocol::ipv6, "::1:80", "6L8080=::1:80", "-L 8080/::1/80"},
        {Location::dynamic, IPProtocol::ipv6, "server:80", "6D8080", "-D 8080"},
        {Location::local, IPProtocol::any, "", "L8080=", "-L 8080::"},
        {Location::local, IPProtocol::any, "server", "L8080=server", "-L 8080:server:server"},
        {static_cast<Location>(7), static_cast<IPProtocol>(9), "h:1", "L8080=h:1", "-L 8080:h:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.putty);
        Forward forward("8080", c.destination, c.location, c.protocol);
        EXPECT_EQ(forward.puttyStringValue(), c.putty);
        EXPECT_EQ(forward.openSSHStringValue(), c.openSSH);
    }
    // The part dropped while reading is gone for good, so a round trip need not return the
    // original text.
    EXPECT_EQ(Forward::portForwardWithPuTTYStringValue("L8080=a=b")->puttyStringValue(), "L8080=a");
}

TEST(VXPuTTYSSHPortForward, HasPlainDefaultsAndRawValues) {
    // A forward built without arguments is local, has no protocol digit, and has an empty port and
    // destination, hence "L=".
    Forward empty;
    EXPECT_EQ(empty.puttyStringValue(), "L=");
    auto dynamic = Forward::dynamicPortForwardWithSourcePort("1080");
    EXPECT_EQ(dynamic->puttyStringValue(), "D1080");
    EXPECT_EQ(dynamic->destination(), "");
    // Raw numbers outside the range give nullopt, above it (3) as well as below it (-1), so the
    // result has to be checked before use.
    EXPECT_EQ(Forward::locationWithRawValue(2), Location::dynamic);
    EXPECT_EQ(Forward::locationWithRawValue(3), std::nullopt);
    EXPECT_EQ(Forward::ipProtocolWithRawValue(-1), std::nullopt);
    EXPECT_EQ(Forward::ipProtocolWithRawValue(1), IPProtocol::ipv4);
}

}  // namespace
