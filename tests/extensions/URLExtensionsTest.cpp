/*
 * Checks how a URL is matched to an application and how it is opened through the shared workspace.
 * Registered applications, opened URLs and the opener live in that one process-wide object, so the
 * fixture clears them before and after each test. A lookup leads from the URL to the registered
 * application's URL and, if that folder exists, on to its bundle.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <OrvexSDKKit/extensions/URLExtensions.h>
#include <OrvexSDKKit/platform/processes/Workspace.h>

namespace {

using platform::URL;
using platform::Workspace;

class URLExtensions : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Workspace::shared().removeAllApplications();
        Workspace::shared().clearOpenedURLs();
        Workspace::shared().setOpener(nullptr);
    }
};

TEST_F(URLExtensions, AURLNoApplicationHandlesHasNoApplication) {
    auto url = *URL::fromString("nosuchscheme://x");
    EXPECT_FALSE(vx_canOpen(url));
    EXPECT_FALSE(vx_urlOfAppBundleThatCanOpenThisURL(url));
    EXPECT_FALSE(vx_appBundleThatCanOpenThisURL(url));
}

TEST_F(URLExtensions, TheRegistryAnswersBySchemeAndFileExtension) {
    auto folder = std::filesystem::temp_directory_path() / "Browser.app";
    std::filesystem::create_directories(folder);
    auto browser = URL::fileURL(folder.string(), true);
    auto editor = URL::fileURL("/nonexistent/Editor.app", true);
    // Matching ignores case: "HTTPS" answers for an https URL here, and "txt" for notes.TXT below.
    Workspace::shared().registerApplicationForScheme("HTTPS", browser);
    Workspace::shared().registerApplicationForFileExtension("txt", editor);

    auto web = *URL::fromString("https://example.com/");
    EXPECT_TRUE(vx_canOpen(web));
    EXPECT_EQ(vx_urlOfAppBundleThatCanOpenThisURL(web), browser);
    auto bundle = vx_appBundleThatCanOpenThisURL(web);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), folder.string());

    auto text = URL::fileURL("/tmp/notes.TXT");
    EXPECT_EQ(vx_urlOfAppBundleThatCanOpenThisURL(text), editor);
    EXPECT_FALSE(vx_appBundleThatCanOpenThisURL(text));  // its folder does not exist
    EXPECT_FALSE(vx_canOpen(URL::fileURL("/tmp/notes.md")));
    std::filesystem::remove_all(folder);
}

TEST_F(URLExtensions, OpeningGoesToTheWorkspace) {
    std::vector<URL> handed;
    // The opener returns false, yet the URL is still listed as opened below, so the record does
    // not depend on its result. It captures a local by reference and must not be called after this
    // test; TearDown removes it.
    Workspace::shared().setOpener([&](const URL& url) {
        handed.push_back(url);
        return false;
    });
    auto url = *URL::fromString("https://example.com/a");
    vx_open(url);
    EXPECT_EQ(handed, std::vector<URL>{url});
    EXPECT_EQ(Workspace::shared().openedURLs(), std::vector<URL>{url});
}

}  // namespace
