/*
 * Checks how text is looked up in a bundle's string table and then formatted, first through a
 * single localizer and then through a manager that hands out localizers by bundle. The fixture
 * writes a small English table into a temporary bundle and pins the preferred languages to match
 * it. That language override lives outside the objects under test, so whoever sets it also has to
 * take it back. Printf-style and composite formatting both start from the same look-up, and the
 * tests show where their fallbacks differ. The manager tests then cover its cache: what enters it,
 * what bypasses it and what happens when several threads ask at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

#include <OrvexSDKKit/platform/bundles/StringTable.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>
#include <OrvexSDKKit/runtime/localization/VXLocalizationManager.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>
#include <OrvexSDKKit/testing/TemporaryBundle.h>

namespace {

using ::testing::ElementsAre;
using ::testing::Return;

class BundleLocalization : public ::testing::Test {
protected:
    void SetUp() override {
        // "Broken {0}" asks for argument 1 although its key only has argument 0, and "Surplus %@"
        // has one placeholder more than its key. Both exist to make formatting run short of
        // arguments.
        files.write("en.lproj/Localizable.strings", R"(
            "Open %@" = "Open %@…";
            "Hello {0}" = "Hello, {0}!";
            "Broken {0}" = "Hello, {1}!";
            "Empty translation" = "";
            "Surplus %@" = "%@ and %@";
        )");
        // Without this the table in en.lproj would only be chosen on a machine whose own language
        // settings lead to English.
        platform::setPreferredLanguages(std::vector<std::string>{"en"});
    }
    // Takes the override back after each test, so later tests in the same process do not inherit
    // it.
    void TearDown() override { platform::setPreferredLanguages(std::nullopt); }
    testkit::TemporaryBundle files;
    // Members are initialized in declaration order, so this has to stay below files, whose bundle
    // it uses.
    std::shared_ptr<VXBundleLocalizer> localizer = std::make_shared<VXBundleLocalizer>(files.bundle());
};

TEST_F(BundleLocalization, RefusesThePlainInitializer) {
    static_assert(!std::is_default_constructible_v<VXBundleLocalizer>);
}

TEST_F(BundleLocalization, LooksUpKeysAndFallsBackToTheKey) {
    EXPECT_EQ(localizer->localize("Open %@"), "Open %@…");
    EXPECT_EQ(localizer->localize("Not in the table"), "Not in the table");
    EXPECT_EQ(localizer->localize(""), "");
    // An entry with an empty text is still a hit: the result is the empty translation, not the
    // key.
    EXPECT_EQ(localizer->localize("Empty translation"), "");
}

TEST_F(BundleLocalization, PrintfStyleFormatsTheLocalizedText) {
    EXPECT_EQ(localizer->localize("Open %@", {"file.rdp"}), "Open file.rdp…");
    EXPECT_EQ(localizer->localize("Open %@", "file.rdp"), "Open file.rdp…");
    // A missing argument leaves its placeholder; a translated text never
    // reaches a C formatter.
    EXPECT_EQ(localizer->localize("Surplus %@", "A"), "A and %@");
    // This key is not in the table, so it serves as its own format text. It has no %@, so "A" goes
    // unused and the other percent sequences stay as they are.
    EXPECT_EQ(localizer->localize("%s %n %d", "A"), "%s %n %d");
}

TEST_F(BundleLocalization, CompositeFormatFallsBackToTheKeyWhenFormattingFails) {
    EXPECT_EQ(localizer->localizeDotNETFormatString("Hello {0}", "World"), "Hello, World!");
    EXPECT_EQ(localizer->localizeDotNETFormatString("Hello {0}", std::vector<std::string>{"World"}), "Hello, World!");
    // The translation asks for an argument that is not there: the key, not the translation.
    EXPECT_EQ(localizer->localizeDotNETFormatString("Broken {0}", "World"), "Broken {0}");
    // The fallback text is itself the format here, and one argument cannot fill {1}, so the key
    // comes back unformatted.
    EXPECT_EQ(localizer->localizeDotNETFormatString("Untranslated {1}", "World"), "Untranslated {1}");
    // Doubled braces stand for single literal ones, so {{literal}} gives {literal} while {0} takes
    // "x".
    EXPECT_EQ(localizer->localizeDotNETFormatString("{{literal}} {0}", "x"), "{literal} x");
}

// Replaces the look-up; both formatting forms must format its answer.
class ShoutingLocalizer : public VXBundleLocalizer {
public:
    using VXBundleLocalizer::localize;
    using VXBundleLocalizer::VXBundleLocalizer;
    // Overriding one overload hides the others of that name, so the using-declaration above is
    // needed for the call with arguments to compile on this class.
    std::string localize(const std::string& key) override { return "LOUD " + key; }
};

TEST_F(BundleLocalization, ASubclassLookUpIsWhatBothFormsFormat) {
    ShoutingLocalizer shouting(files.bundle());
    // The look-up turns "%@" into "LOUD %@", and only then is "x" put in. Formatting the key first
    // would ask the look-up for "x" instead.
    EXPECT_EQ(shouting.localize("%@", {"x"}), "LOUD x");
    EXPECT_EQ(shouting.localizeDotNETFormatString("{0}", {"x"}), "LOUD x");
}

TEST(BundleLocalizerDeathTest, NeedsABundle) {
    // The death test runs the constructor in a child process and matches the text against what
    // that process writes to standard error.
    EXPECT_DEATH(VXBundleLocalizer(nullptr), "VXBundleLocalizer needs a bundle");
}

TEST(VXLocalizer, ConveniencesSendTheArgumentsAsOneList) {
    testkit::MockLocalizer host;
    EXPECT_CALL(host, localize("%@ of %@", std::vector<std::string>{"1", "2"})).WillOnce(Return("done"));
    EXPECT_CALL(host, localizeDotNETFormatString("{0}", std::vector<std::string>{"a"})).WillOnce(Return("a"));
    // A call without arguments still arrives with a list, an empty one, so an implementer has only
    // the list form to handle.
    EXPECT_CALL(host, localizeDotNETFormatString("plain", std::vector<std::string>{})).WillOnce(Return("plain"));
    std::string two = "2";
    EXPECT_EQ(host.localize("%@ of %@", "1", two), "done");
    EXPECT_EQ(host.localizeDotNETFormatString("{0}", "a"), "a");
    EXPECT_EQ(host.localizeDotNETFormatString("plain"), "plain");
}

TEST(VXBundleLocalizerMain, IsOneLocalizerOverTheMainBundle) {
    EXPECT_EQ(VXBundleLocalizer::main(), VXBundleLocalizer::main());
    EXPECT_EQ(VXBundleLocalizer::main()->bundle(), platform::Bundle::main());
}

TEST(VXLocalizationManager, MainBundleGetsTheMainLocalizerAndLeavesTheCacheAlone) {
    VXLocalizationManager manager;
    EXPECT_EQ(manager.localizerForBundle(platform::Bundle::main()), VXBundleLocalizer::main());
    EXPECT_EQ(manager.mainBundleLocalizer(), VXBundleLocalizer::main());
    // Two requests for the main localizer have been made by now, and neither added an entry.
    EXPECT_EQ(manager.cachedLocalizerCount(), 0u);
    // Another object over the main bundle's folder is not the main bundle.
    auto sameFolder = std::make_shared<platform::Bundle>(platform::Bundle::main()->bundlePath());
    EXPECT_NE(manager.localizerForBundle(sameFolder), VXBundleLocalizer::main());
    EXPECT_EQ(manager.cachedLocalizerCount(), 1u);
}

TEST(VXLocalizationManager, CreatesOneLocalizerPerBundle) {
    testkit::TemporaryBundle first, second;
    VXLocalizationManager manager;
    auto localizer = manager.localizerForBundle(first.bundle());
    EXPECT_EQ(manager.localizerForBundle(first.bundle()), localizer);  // equal bundles share it
    EXPECT_NE(manager.localizerForBundle(second.bundle()), localizer);
    EXPECT_EQ(manager.cachedLocalizerCount(), 2u);
    EXPECT_NE(VXLocalizationManager().localizerForBundle(first.bundle()), localizer);  // caches are per manager
    EXPECT_EQ(VXLocalizationManager::shared(), VXLocalizationManager::shared());
    EXPECT_THAT(std::string(VXLocalizationManager::cachingQueueLabel),
                ::testing::EndsWith("VXLocalizationManager.cachingQueue"));
}

TEST(VXLocalizationManager, LocalizesThroughTheBundlesLocalizer) {
    testkit::TemporaryBundle files;
    files.write("Localizable.strings", R"("Yes" = "Oui";)");
    // An empty list is an override too, unlike nullopt below. The table lies at the bundle's root,
    // outside any language folder, and must be found without a preferred language.
    platform::setPreferredLanguages(std::vector<std::string>{});
    VXLocalizationManager manager;
    EXPECT_EQ(manager.localize("Yes", files.bundle()), "Oui");
    EXPECT_EQ(manager.localize("No", files.bundle()), "No");
    // There is no fixture here to undo the override. The checks above are non-fatal, so this line
    // is reached even when one of them fails.
    platform::setPreferredLanguages(std::nullopt);
}

TEST(VXLocalizationManager, ConcurrentUseGivesEveryThreadALocalizerOfTheBundle) {
    testkit::TemporaryBundle files;
    auto bundle = files.bundle();
    VXLocalizationManager manager;
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own slot without a lock.
    std::vector<VXLocalizerPtr> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&] { slot = manager.localizerForBundle(bundle); });
    for (auto& thread : threads) thread.join();
    for (const auto& localizer : seen) {
        auto bundleLocalizer = std::dynamic_pointer_cast<VXBundleLocalizer>(localizer);
        ASSERT_TRUE(bundleLocalizer);
        EXPECT_TRUE(bundleLocalizer->bundle()->isEqual(*bundle));
    }
    EXPECT_EQ(manager.cachedLocalizerCount(), 1u);
    // The racing threads are not required to have received the same object. What must hold is that
    // one entry remains and that later requests agree on it.
    EXPECT_EQ(manager.localizerForBundle(bundle), manager.localizerForBundle(bundle));
}

}  // namespace
