/*
 * Tests small records and enumerations exchanged with the host: which constructions are refused,
 * which fields may be missing, and when two records count as the same. The terminal connection
 * types get a table-driven test, because their shared instances must agree with the published
 * constants and stay single objects.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/runtime/hostrecords/VXPowerShellParamConfig.h>
#include <OrvexSDKKit/runtime/hostrecords/VXPrivateKeyInformation.h>
#include <OrvexSDKKit/runtime/hostrecords/VXTerminalConnectionType.h>
#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

// Compile-time checks: a record without its fields must not compile.
TEST(HostRecords, RefuseThePlainInitializer) {
    static_assert(!std::is_default_constructible_v<VXPrivateKeyInformation>);
    static_assert(!std::is_default_constructible_v<VXPowerShellParamConfig>);
    static_assert(!std::is_default_constructible_v<VXPowerShellParamConfigItem>);
    static_assert(!std::is_default_constructible_v<VXTerminalConnectionType>);
}

TEST(VXPrivateKeyStatus, AcceptsOnlyZeroToThree) {
    for (std::int64_t raw : {0, 1, 2, 3}) {
        auto status = VXPrivateKeyStatusFromRawValue(raw);
        ASSERT_TRUE(status) << raw;
        EXPECT_EQ(static_cast<std::int64_t>(*status), raw);
    }
    // -1 and 4 lie just outside the range; the extremes would expose a conversion that narrows the
    // number before checking it.
    for (std::int64_t raw : {std::int64_t{-1}, std::int64_t{4}, INT64_MIN, INT64_MAX}) {
        EXPECT_FALSE(VXPrivateKeyStatusFromRawValue(raw)) << raw;
    }
}

// Absent fields stay absent and do not turn into empty strings. The status is the one part that
// both records supply.
TEST(VXPrivateKeyInformation, MayCarryNeitherAlgorithmNorErrorMessage) {
    VXPrivateKeyInformation bare(std::nullopt, VXPrivateKeyStatus::status0, std::nullopt);
    EXPECT_FALSE(bare.algorithmID());
    EXPECT_FALSE(bare.errorMessage());

    VXPrivateKeyInformation full("ssh-ed25519", VXPrivateKeyStatus::status3, "wrong passphrase");
    EXPECT_EQ(full.algorithmID(), "ssh-ed25519");
    EXPECT_EQ(full.status(), VXPrivateKeyStatus::status3);
    EXPECT_EQ(full.errorMessage(), "wrong passphrase");
}

TEST(VXPowerShellParamConfig, KeepsItemsInTheGivenOrder) {
    auto first = std::make_shared<VXPowerShellParamConfigItem>("ComputerName", "srv-01", "localhost");
    auto second = std::make_shared<VXPowerShellParamConfigItem>("Port", "5985", "");
    VXPowerShellParamConfig config({first, second});
    ASSERT_EQ(config.items().size(), 2u);
    // Compares pointers, so the config must hold the very items it was given and not copies.
    EXPECT_EQ(config.items()[0], first);
    EXPECT_EQ(config.items()[1], second);
    EXPECT_EQ(second->parameterName(), "Port");
    EXPECT_EQ(second->value(), "5985");
    // An empty test value is kept as given; it is not replaced by the value.
    EXPECT_EQ(second->testValue(), "");
    // An empty list is accepted, unlike a list with a null item, which the next test covers.
    EXPECT_TRUE(VXPowerShellParamConfig(VXPowerShellParamConfig::Items{}).items().empty());
}

// The null comes second, so the check has to look past the first item. The statement runs in a
// child process, which must die with this text on its error output.
TEST(VXPowerShellParamConfigDeathTest, MissingItemStops) {
    auto item = std::make_shared<VXPowerShellParamConfigItem>("Port", "5985", "5985");
    EXPECT_DEATH(VXPowerShellParamConfig({item, nullptr}), "VXPowerShellParamConfig was created with a missing item");
}

struct SharedTypeRow {
    // A function, not an instance, so the test can call it twice and compare the results.
    std::shared_ptr<VXTerminalConnectionType> (*shared)();
    const char* identifierConstant;
    const char* nameConstant;
    // Being a std::string, it makes the comparison with the constant go by text; two const char*
    // values would be compared by address.
    std::string identifier;
    std::string name;
    friend void PrintTo(const SharedTypeRow& row, std::ostream* out) { *out << row.identifier; }
};

class SharedTerminalConnectionTypes : public ::testing::TestWithParam<SharedTypeRow> {};

TEST_P(SharedTerminalConnectionTypes, MatchTheirConstantsAndAreOneObject) {
    const auto& row = GetParam();
    EXPECT_EQ(row.identifierConstant, row.identifier);
    EXPECT_EQ(row.nameConstant, row.name);
    auto type = row.shared();
    EXPECT_EQ(type->connectionType(), row.identifier);
    EXPECT_EQ(type->nonLocalizedName(), row.name);
    // A second call must give the same pointer, since these records are compared by identity.
    EXPECT_EQ(type, row.shared());
}

// Identifier and name are separate strings: "serial" goes with "Serial Port", while telnet uses
// the same lowercase text for both.
INSTANTIATE_TEST_SUITE_P(
    VXTerminalConnectionType, SharedTerminalConnectionTypes,
    ::testing::Values(SharedTypeRow{&VXTerminalConnectionType::ssh, VXTerminalConnectionType::sshConnectionType,
                                    VXTerminalConnectionType::sshNonLocalizedName, "ssh", "SSH"},
                      SharedTypeRow{&VXTerminalConnectionType::telnet, VXTerminalConnectionType::telnetConnectionType,
                                    VXTerminalConnectionType::telnetNonLocalizedName, "telnet", "telnet"},
                      SharedTypeRow{&VXTerminalConnectionType::serialPort,
                                    VXTerminalConnectionType::serialPortConnectionType,
                                    VXTerminalConnectionType::serialPortNonLocalizedName, "serial", "Serial Port"},
                      SharedTypeRow{&VXTerminalConnectionType::custom, VXTerminalConnectionType::customConnectionType,
                                    VXTerminalConnectionType::customNonLocalizedName, "custom", "Custom Commands"}),
    testkit::NamedBy<&SharedTypeRow::identifier>());

// Equal strings do not make records equal. Code that needs to recognize a type made elsewhere has
// to compare connectionType(), as isEqual() is false here although both strings match.
TEST(VXTerminalConnectionType, RecordWithEqualStringsIsAnotherObject) {
    auto made = std::make_shared<VXTerminalConnectionType>("ssh", "SSH");
    auto shared = VXTerminalConnectionType::ssh();
    EXPECT_NE(made, shared);
    EXPECT_FALSE(made->isEqual(*shared));
    EXPECT_EQ(made->connectionType(), shared->connectionType());
    EXPECT_EQ(made->nonLocalizedName(), shared->nonLocalizedName());
}

}  // namespace
