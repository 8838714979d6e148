/*
 * Checks helpers that report on a program's surroundings: serial devices, bundle information, the
 * system release and preference panes. Several tests change process-wide state, namely the shared
 * serial registry, the preferred languages, the AppKit version number and the workspace's opened
 * URLs, and set it back afterwards so that later tests start from the defaults. The bundle tests
 * write a real Info.plist to a temporary folder and read it both through the free functions and
 * through VXBundleInfo, which wraps the same lookups. A bundle can register its own answer for a
 * lookup, and that answer then reaches both routes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <OrvexSDKKit/extensions/BundleExtensions.h>
#include <OrvexSDKKit/extensions/VXBundleInfo.h>
#include <OrvexSDKKit/extensions/VXMacOSVersion.h>
#include <OrvexSDKKit/extensions/VXSerialPort.h>
#include <OrvexSDKKit/extensions/VXSystemPreferences.h>
#include <OrvexSDKKit/platform/bundles/StringTable.h>
#include <OrvexSDKKit/platform/system/SerialDeviceRegistry.h>
#include <OrvexSDKKit/platform/system/SystemVersion.h>
#include <OrvexSDKKit/platform/processes/Workspace.h>

namespace {

namespace fs = std::filesystem;

// Answers with a settable list instead of the machine's devices. The test keeps its own shared
// pointer, so a change to the records after installation shows up in the next query.
class FakeSerialDevices : public platform::SerialDeviceRegistry {
public:
    std::vector<platform::SerialDeviceRecord> records;
    std::vector<platform::SerialDeviceRecord> serialDevices() const override { return records; }
};

TEST(SerialPorts, ListsDevicesWithNameAndPathInRegistryOrder) {
    auto fake = std::make_shared<FakeSerialDevices>();
    // Two of the four records survive: the second has no path and the third no name. The order of
    // the rest is kept, so ports[1] is the fourth record.
    fake->records = {
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM0", std::nullopt},  // no device file: skipped
        {std::nullopt, "/dev/ttyX"},
        {"ttyS4", "/dev/ttyS4"},
    };
    platform::SerialDeviceRegistry::setShared(fake);
    auto ports = VXSerialPort::serialPorts();
    // Ends the test on a wrong count, because the next lines index the vector.
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0]->name(), "ttyUSB0");
    EXPECT_EQ(ports[0]->path(), "/dev/ttyUSB0");
    EXPECT_EQ(ports[1]->name(), "ttyS4");

    fake->records.clear();  // asked anew every time
    EXPECT_TRUE(VXSerialPort::serialPorts().empty());
    // Ends the substitution, so that the following test reaches the system's own registry.
    platform::SerialDeviceRegistry::setShared(nullptr);
    // Checked at compile time: callers cannot make a port without its values.
    static_assert(!std::is_default_constructible_v<VXSerialPort>);
}

TEST(SerialPorts, TheSystemRegistryListsOnlyCompleteDevices) {
    // Whatever this machine has, every port has a name and a device file.
    for (const auto& port : VXSerialPort::serialPorts()) {
        EXPECT_FALSE(port->name().empty());
        // Searching backwards from position 0 can match at the very start only, so a result of 0
        // means the path begins with "/dev/".
        EXPECT_EQ(port->path().rfind("/dev/", 0), 0u) << port->path();
    }
}

class BundleInformation : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // reuse the path, which works because the folder is removed after each of them.
    fs::path folder = fs::temp_directory_path() / ("orvex-bundle-info-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a bundle reads it. The version is an integer, and the short version and display name are
        // left out, to cover both ways of having no string.
        std::ofstream(folder / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.tool</string>
  <key>CFBundleName</key><string>Tool</string>
  <key>CFBundleVersion</key><integer>42</integer>
  <key>LSMinimumSystemVersion</key><string>14.0</string>
  <key>NSHumanReadableCopyright</key><string>© Example</string>
</dict></plist>)";
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(BundleInformation, StringsOnlyAndEmptyWhenMissing) {
    auto bundle = std::make_shared<platform::Bundle>(folder.string());
    EXPECT_EQ(vx_bundleName(*bundle), "Tool");
    EXPECT_FALSE(vx_bundleVersion(*bundle));  // stored as a number
    EXPECT_FALSE(vx_bundleShortVersion(*bundle));
    EXPECT_FALSE(vx_bundleDisplayName(*bundle));
    EXPECT_EQ(vx_minimumSystemVersion(*bundle), "14.0");
    EXPECT_EQ(vx_string(*bundle, "NSHumanReadableCopyright"), "© Example");

    // Where the functions give an empty optional, the object gives an empty string: the integer 42
    // becomes "", not "42".
    VXBundleInfo info(bundle);
    EXPECT_EQ(info.name(), "Tool");
    EXPECT_EQ(info.identifier(), "com.example.tool");
    EXPECT_EQ(info.versionString(), "");
    EXPECT_EQ(info.shortVersionString(), "");
    EXPECT_EQ(info.copyright(), "© Example");
    EXPECT_EQ(info.bundle(), bundle);
}

TEST_F(BundleInformation, LocalizedValuesComeFirst) {
    fs::create_directories(folder / "de.lproj");
    std::ofstream(folder / "de.lproj" / "InfoPlist.strings")
        << "\"CFBundleName\" = \"Werkzeug\";\n\"CFBundleVersion\" = \"zweiundvierzig\";\n";
    // The destructor resets the languages however the test is left, since the setting outlives the
    // test.
    struct RestoreLanguages {
        ~RestoreLanguages() { platform::setPreferredLanguages(std::nullopt); }
    } restore;
    platform::setPreferredLanguages(std::vector<std::string>{"de"});
    auto bundle = std::make_shared<platform::Bundle>(folder.string());
    EXPECT_EQ(vx_bundleName(*bundle), "Werkzeug");
    // The plist holds the integer 42 under this key, which by itself gives no string. The
    // localized table is consulted first, so its text is returned.
    EXPECT_EQ(vx_string(*bundle, "CFBundleVersion"), "zweiundvierzig");
    EXPECT_EQ(vx_minimumSystemVersion(*bundle), "14.0");  // not localized
    // The bundle's own lookup bypasses the localized table and still shows the plist value.
    EXPECT_EQ(bundle->infoString("CFBundleName"), "Tool");

    // The same bundle object now answers differently, so the language is looked up at the call and
    // not fixed at construction. There is no French table, and the plist value is used.
    platform::setPreferredLanguages(std::vector<std::string>{"fr"});
    EXPECT_EQ(vx_bundleName(*bundle), "Tool");
}

TEST_F(BundleInformation, ABundleThatAnswersOtherwiseIsHonoured) {
    auto bundle = std::make_shared<platform::Bundle>(folder.string());
    // The lookups ask the bundle for this selector before reading the plist. The key must arrive
    // as a std::string, or the any_cast throws, and the answer is wrapped as an optional string.
    bundle->registerSelector("vx_stringForInfoDictionaryKey:", [](const platform::Arguments& arguments) -> std::any {
        return std::optional<std::string>("answer for " + std::any_cast<std::string>(arguments.at(0)));
    });
    EXPECT_EQ(vx_bundleShortVersion(*bundle), "answer for CFBundleShortVersionString");
    VXBundleInfo info(bundle);
    EXPECT_EQ(info.versionString(), "answer for CFBundleVersion");
    // Registered after `info` was built and still seen, so name() asks at the time of the call.
    // This answer for the name wins over the general one for keys, and its empty optional becomes
    // "".
    bundle->registerSelector("vx_bundleName",
                             [](const platform::Arguments&) -> std::any { return std::optional<std::string>(); });
    EXPECT_EQ(info.name(), "");
}

TEST(BundleInformationMain, IsOneSharedInstanceOverTheMainBundle) {
    // Compares pointers, so a second object with equal contents would fail.
    EXPECT_EQ(VXBundleInfo::main(), VXBundleInfo::main());
    EXPECT_EQ(VXBundleInfo::main()->bundle(), platform::Bundle::main());
}

TEST(MacOSVersion, RangesOfTheVersionNumber) {
    // The number that opens a release belongs to it, and the range runs up to the next such
    // number: 619.9 is still macOS10_0, while 620 is macOS10_1.
    struct Case {
        double number;
        VXMacOSVersion release;
    } cases[] = {
        {0, VXMacOSVersion::macOS10_0},    {619.9, VXMacOSVersion::macOS10_0}, {620, VXMacOSVersion::macOS10_1},
        {1265, VXMacOSVersion::macOS10_9}, {1343, VXMacOSVersion::macOS10_10}, {2021.9, VXMacOSVersion::macOS10_15},
        {2022, VXMacOSVersion::macOS11},   {2298.9, VXMacOSVersion::macOS12},  {2299, VXMacOSVersion::macOS13},
        {2575, VXMacOSVersion::macOS13},
    };
    for (const auto& c : cases) EXPECT_EQ(VXMacOSVersionForAppKitVersionNumber(c.number), c.release) << c.number;
    EXPECT_EQ(VXMacOSVersionCurrent(), VXMacOSVersion::macOS13);
    // The current release is worked out from this number at each call, so it must be put back
    // below or later tests would see macOS12.
    platform::SystemVersion::setAppKitVersionNumber(2113);
    EXPECT_EQ(VXMacOSVersionCurrent(), VXMacOSVersion::macOS12);
    platform::SystemVersion::setAppKitVersionNumber(platform::SystemVersion::defaultAppKitVersionNumber);

    // Enumerators compare by release order. As text, "10_10" would sort before "10_9".
    EXPECT_LT(VXMacOSVersion::macOS10_9, VXMacOSVersion::macOS10_10);
    // 18 is the highest raw value accepted; the neighbours outside the range, 19 and -1, give
    // nothing instead of an invalid enumerator.
    EXPECT_EQ(VXMacOSVersionFromRawValue(18), VXMacOSVersion::macOS13);
    EXPECT_FALSE(VXMacOSVersionFromRawValue(19));
    EXPECT_FALSE(VXMacOSVersionFromRawValue(-1));
}

TEST(SystemPreferences, PaneURLsAndOpening) {
    EXPECT_EQ(VXSystemPreferences::urlOfPreferencePane(VXSystemPreferencePane::security).absoluteString(),
              "x-apple.systempreferences:com.apple.preference.security");
    EXPECT_EQ(VXSystemPreferences::urlOfPreferencePane(VXSystemPreferencePane::accessibilityPrivacy).absoluteString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    // The overload for raw numbers gives an empty result for a number that names no pane.
    EXPECT_FALSE(VXSystemPreferences::urlOfPreferencePane(std::int32_t{2}));

    auto& workspace = platform::Workspace::shared();
    // The list is shared by the process, so it is emptied first to make the count below cover this
    // test alone.
    workspace.clearOpenedURLs();
    VXSystemPreferences::openPreferencePane(std::int32_t{1});
    // 7 names no pane and opens nothing, which is why three calls leave two URLs.
    VXSystemPreferences::openPreferencePane(std::int32_t{7});
    VXSystemPreferences::openPreferencePaneWithURL(*platform::URL::fromString("https://example.com/"));
    auto opened = workspace.openedURLs();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].absoluteString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    EXPECT_EQ(opened[1].absoluteString(), "https://example.com/");
    workspace.clearOpenedURLs();
}

}  // namespace
