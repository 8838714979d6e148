/*
 * Pins down how the objects that describe a server call are built: a command with its options, an
 * endpoint and a target with their credentials, and the enums made from raw numbers. The checks at
 * the top fail the build, not a test run, when a constructor appears that should not exist. The
 * tests then build each object through its short and full forms and read the parts back. A part
 * that was left out is either absent, a fixed default or, for a command's options, one shared
 * default object.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCommand.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerEndpoint.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerRequest.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerResponse.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerTarget.h>

namespace {

using Options = VXOrvexServerCommand::Options;
using TransportProtocol = VXOrvexServerEndpoint::TransportProtocol;

// The objects that need their parts refuse the plain initializer; only the
// options have defaults.
static_assert(!std::is_default_constructible_v<VXOrvexServerCommand>);
static_assert(!std::is_default_constructible_v<VXOrvexServerCredential>);
static_assert(!std::is_default_constructible_v<VXOrvexServerEndpoint::Credential>);
static_assert(!std::is_default_constructible_v<VXOrvexServerTarget::Credential>);
static_assert(!std::is_default_constructible_v<VXOrvexServerEndpoint>);
static_assert(!std::is_default_constructible_v<VXOrvexServerTarget>);
static_assert(!std::is_default_constructible_v<VXOrvexServerRequest>);
static_assert(std::is_default_constructible_v<Options>);
// Each side takes only its own kind of credential.
static_assert(!std::is_constructible_v<VXOrvexServerEndpoint, platform::UUID, std::optional<std::string>, std::uint16_t,
                                       TransportProtocol, std::shared_ptr<VXOrvexServerTarget::Credential>>);
// Both kinds of credential can be built from the same parts, a name and a password or an object
// identifier. Only their distinct types keep one from being passed to the other side, so the rule
// can be checked at compile time.
static_assert(!std::is_constructible_v<VXOrvexServerTarget, platform::UUID, std::optional<std::string>,
                                       std::shared_ptr<VXOrvexServerEndpoint::Credential>>);

// Used for the shared default object and for a freshly built one, so the two cannot come to differ
// unnoticed.
void expectDefaults(const Options& options) {
    EXPECT_EQ(options.maxRecords(), 0);
    EXPECT_EQ(options.recordOffset(), 0);
    EXPECT_FALSE(options.executeLocally());
    EXPECT_FALSE(options.trackRunningServerCall());
    EXPECT_EQ(options.forceDestinationHost(), "");
    EXPECT_EQ(options.failoverHostIndex(), 0);
}

TEST(VXOrvexServerCommandOptions, DefaultIsOneSharedObjectWithTheDefaults) {
    const auto& first = Options::default_();
    // Fatal, because the object is dereferenced below.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, Options::default_());
    expectDefaults(*first);
    expectDefaults(Options());
    // The reported name joins the outer and the nested class name, so it differs from how the type
    // is written in code.
    EXPECT_EQ(first->className(), "VXOrvexServerCommandOptions");
}

TEST(VXOrvexServerCommandOptions, DesignatedInitializerStoresAllSixValuesUnchecked) {
    // 1LL << 40 is 1099511627776, which does not fit in 32 bits, so an offset narrowed on the way
    // would show. The negative values must be stored as given, neither clamped nor refused.
    Options options(-5, 1LL << 40, true, true, "gateway.example", -1);
    EXPECT_EQ(options.maxRecords(), -5);
    EXPECT_EQ(options.recordOffset(), 1LL << 40);
    EXPECT_TRUE(options.executeLocally());
    EXPECT_TRUE(options.trackRunningServerCall());
    EXPECT_EQ(options.forceDestinationHost(), "gateway.example");
    EXPECT_EQ(options.failoverHostIndex(), -1);
}

TEST(VXOrvexServerCommand, ShorterFormsFillInNoArgumentsAndTheSharedOptions) {
    VXOrvexServerCommand bare("Module.A", "List");
    EXPECT_EQ(bare.moduleID(), "Module.A");
    EXPECT_EQ(bare.command(), "List");
    EXPECT_TRUE(bare.arguments().empty());
    // Compares pointers: the command refers to the one shared default object and makes no options
    // of its own.
    EXPECT_EQ(bare.options(), Options::default_());

    VXOrvexServerCommand withArguments("Module.A", "Get", {{"Name", "x"}, {"Depth", "2"}});
    // The pairs are written here in another order than above, since the order in which arguments
    // were given plays no part in the comparison. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(withArguments.arguments(), (VXOrvexServerCommand::Arguments{{"Depth", "2"}, {"Name", "x"}}));
    EXPECT_EQ(withArguments.options(), Options::default_());
}

TEST(VXOrvexServerCommand, KeepsItsOwnOptionsAndTreatsNoneAsTheDefault) {
    auto own = std::make_shared<Options>(10, 20, false, true, "", 1);
    EXPECT_EQ(VXOrvexServerCommand("M", "C", {}, own).options(), own);
    // An explicit null is replaced as well, so a caller passing it on still reads usable options
    // from the command.
    EXPECT_EQ(VXOrvexServerCommand("M", "C", {}, nullptr).options(), Options::default_());
}

TEST(VXOrvexServerCredential, ShorterFormsLeaveTheOtherPartsAbsentOnBothSides) {
    auto id = platform::UUID();
    VXOrvexServerEndpoint::Credential direct("admin", "secret");
    EXPECT_FALSE(direct.credentialObjectID());
    EXPECT_EQ(direct.username(), "admin");
    EXPECT_EQ(direct.password(), "secret");

    VXOrvexServerTarget::Credential byObject(id);
    EXPECT_EQ(byObject.credentialObjectID(), id);
    EXPECT_FALSE(byObject.username());
    EXPECT_FALSE(byObject.password());

    // The full form takes any mix of parts, here an identifier and a name without a password, and
    // does not demand a complete pair.
    VXOrvexServerCredential all(id, "u", std::nullopt);
    EXPECT_EQ(all.credentialObjectID(), id);
    EXPECT_EQ(all.username(), "u");
    EXPECT_FALSE(all.password());
}

TEST(VXOrvexServerCredential, EachSideIsKnownByItsOwnName) {
    EXPECT_EQ(VXOrvexServerEndpoint::Credential("u", "p").className(), "VXOrvexServerEndpointCredential");
    EXPECT_EQ(VXOrvexServerTarget::Credential("u", "p").className(), "VXOrvexServerTargetCredential");
}

TEST(VXOrvexServerEndpoint, ObjectIDAloneMeansPortZeroAndTransportProtocolOne) {
    auto id = platform::UUID();
    VXOrvexServerEndpoint endpoint(id);
    EXPECT_EQ(endpoint.endpointObjectID(), id);
    // The missing host name is absent and not an empty string, while the port has no absent state
    // and reads 0.
    EXPECT_FALSE(endpoint.hostname());
    EXPECT_EQ(endpoint.port(), 0);
    EXPECT_EQ(rawValue(endpoint.transportProtocol()), 1);
    EXPECT_FALSE(endpoint.credential());
}

TEST(VXOrvexServerEndpoint, DesignatedInitializerStoresAllFive) {
    auto id = platform::UUID();
    auto credential = std::make_shared<VXOrvexServerEndpoint::Credential>("u", "p");
    // 65535 is the largest value a 16-bit port can hold, and protocol0 is not the default, so a
    // constructor that ignored the argument would be caught.
    VXOrvexServerEndpoint endpoint(id, "server.example", 65535, TransportProtocol::protocol0, credential);
    EXPECT_EQ(endpoint.endpointObjectID(), id);
    EXPECT_EQ(endpoint.hostname(), "server.example");
    EXPECT_EQ(endpoint.port(), 65535);
    EXPECT_EQ(rawValue(endpoint.transportProtocol()), 0);
    EXPECT_EQ(endpoint.credential(), credential);
}

TEST(VXOrvexServerTarget, HostnameFormHasTheAllZeroIdentifier) {
    auto credential = std::make_shared<VXOrvexServerTarget::Credential>(platform::UUID());
    VXOrvexServerTarget target("host.example", credential);
    // The target's identifier is not optional. A target known only by its host name therefore has
    // all zeros there, and callers cannot test for absence as they can with the host name.
    EXPECT_EQ(target.targetObjectID().uuidString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(target.hostname(), "host.example");
    EXPECT_EQ(target.credential(), credential);

    auto id = platform::UUID();
    VXOrvexServerTarget byID(id);
    EXPECT_EQ(byID.targetObjectID(), id);
    EXPECT_FALSE(byID.hostname());
    EXPECT_FALSE(byID.credential());
}

TEST(VXOrvexServerResponseStatus, OnlyTheEightKnownRawValuesMakeAStatus) {
    // The known values are -1, 0 and the powers of two up to 32. Each must also convert back to
    // the number it came from.
    for (std::int64_t valid : std::initializer_list<std::int64_t>{-1, 0, 1, 2, 4, 8, 16, 32}) {
        auto status = VXOrvexServerResponseStatusFromRawValue(valid);
        ASSERT_TRUE(status) << valid;
        EXPECT_EQ(rawValue(*status), valid);
    }
    // 3, 5, 6 and 7 are sums of known values and still refused, so statuses do not combine like
    // flags. The two extremes catch narrowing: cut to 32 bits, INT64_MIN would become 0 and
    // INT64_MAX would become -1, both of them known values.
    for (std::int64_t invalid :
         std::initializer_list<std::int64_t>{-2, 3, 5, 6, 7, 9, 31, 33, 64, INT64_MIN, INT64_MAX}) {
        EXPECT_FALSE(VXOrvexServerResponseStatusFromRawValue(invalid)) << invalid;
    }
}

TEST(VXOrvexServerEndpointTransportProtocol, OnlyZeroAndOneMakeAProtocol) {
    EXPECT_EQ(VXOrvexServerEndpointTransportProtocolFromRawValue(0), TransportProtocol::protocol0);
    EXPECT_EQ(VXOrvexServerEndpointTransportProtocolFromRawValue(1), TransportProtocol::protocol1);
    // Checked on the full 64-bit number, with the values next to the accepted range on both sides.
    for (std::int64_t invalid : std::initializer_list<std::int64_t>{-1, 2, 3, INT64_MAX}) {
        EXPECT_FALSE(VXOrvexServerEndpointTransportProtocolFromRawValue(invalid)) << invalid;
    }
}

}  // namespace
