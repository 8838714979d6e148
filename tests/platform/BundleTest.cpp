/*
 * Builds a small bundle in a temporary folder and checks that lookups find its files by name, type
 * and subdirectory but refuse paths that would lead out of it.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/testing/TemporaryBundle.h>

namespace {

TEST(Bundle, ResourcesStayInsideTheBundle) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist",
                 "<plist><dict><key>CFBundleIdentifier</key><string>com.example.x</string></dict></plist>");
    folder.write("Images/icon.png", "png");
    auto bundle = folder.bundle();
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.x");
    EXPECT_EQ(bundle->pathForResource("icon", "png", "Images"), folder.path() + "/Images/icon.png");
    EXPECT_FALSE(bundle->pathForResource("missing", "png", "Images"));

    struct Case {
        std::string name, extension, subdirectory;
    };
    // The cases put a parent step or a slash in the name, the subdirectory or the extension in
    // turn, since a check on one of these parts would miss the others.
    for (const auto& c : std::vector<Case>{{"../Info", "plist", ""},
                                           {"/etc/hostname", "", ""},
                                           {"icon", "png", "/"},
                                           {"icon", "png", "Images/.."},
                                           {"Info", "/plist", ""}}) {
        EXPECT_FALSE(bundle->pathForResource(c.name, c.extension, c.subdirectory)) << c.name << " " << c.subdirectory;
    }
}

}  // namespace
