/*
 * Tests the factory that builds an error from a description and, optionally, a domain, a code and
 * an underlying error. The defaults and the number of user info entries are checked for each form.
 * The default domain comes from the framework bundle, and the case of a bundle without an
 * identifier runs in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <OrvexSDKKit/extensions/ErrorExtensions.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>

namespace {

TEST(ErrorFactory, OneArgumentFormUsesTheFrameworkBundleIdentifier) {
    auto error = vx_errorWithDescription("Broken");
    EXPECT_EQ(error->domain(), "com.quillfen.OrvexSDKKit");
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(error->localizedDescription(), "Broken");
    EXPECT_EQ(error->underlyingError(), nullptr);
    // The single entry is the description; an absent underlying error adds none.
    EXPECT_EQ(error->userInfo().size(), 1u);
}

// The framework bundle is located once per process, so the bundle without an
// identifier is tried in a fresh process.
TEST(ErrorFactoryDeathTest, BundleWithoutIdentifierGivesNA) {
    auto folder = std::filesystem::temp_directory_path() / "orvex-bundle-without-identifier";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the child process looks for it. The property list has a bundle name but no
    // identifier.
    std::ofstream(folder / "Info.plist") << "<plist><dict><key>CFBundleName</key><string>X</string></dict></plist>";
    // The statement runs in the child, so neither the environment change nor the exit affects this
    // process. The variable must be set before the first factory call, which is what locates the
    // bundle. Both the exit code and the printed domain have to match.
    EXPECT_EXIT(
        {
            ::setenv("ORVEXSDKKIT_BUNDLE_PATH", folder.c_str(), 1);
            auto domain = vx_errorWithDescription("Broken")->domain();
            std::fprintf(stderr, "domain=%s\n", domain.c_str());
            std::exit(domain == "N/A" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "domain=N/A");
    std::filesystem::remove_all(folder);
}

TEST(ErrorFactory, AllFourForms) {
    auto underlying = platform::Error::make("Inner", 7, "inner");
    // The entry count is one for the description and two with an underlying error. Passing null
    // for that error counts as having none.
    struct Case {
        platform::ErrorPtr error;
        std::string domain;
        std::int64_t code;
        platform::ErrorPtr underlying;
        std::size_t entries;
    };
    const std::vector<Case> cases = {
        {vx_errorWithDescription("d", "D"), "D", 0, nullptr, 1},
        {vx_errorWithDescription("d", "D", -5), "D", -5, nullptr, 1},
        {vx_errorWithDescription("d", "D", 9, nullptr), "D", 9, nullptr, 1},
        {vx_errorWithDescription("d", "D", 9, underlying), "D", 9, underlying, 2},
        {vx_errorWithDescription("", "", 0, nullptr), "", 0, nullptr, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error->domain(), c.domain);
        EXPECT_EQ(c.error->code(), c.code);
        EXPECT_EQ(c.error->underlyingError(), c.underlying);
        EXPECT_EQ(c.error->userInfo().size(), c.entries);
        // Holds for the last row too: an empty description is stored as an entry and not dropped.
        EXPECT_TRUE(c.error->stringValue(platform::Error::localizedDescriptionKey).has_value());
    }
}

}  // namespace
