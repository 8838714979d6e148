/*
 * Checks how a set of connection icons fills the slots it was not given, and how the class-wide
 * default set is created and replaced. Images are compared by pointer, so each test can tell
 * exactly which one landed in a slot. The template slot is special: when none is given, it is
 * requested from the image service in the registry. Tests that need an unpublished registry or an
 * unbuilt default set run in child processes, since both are state shared by the whole process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <OrvexSDKKit/runtime/sessions/VXConnectionIcons.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace {

using ::testing::_;
using ::testing::Return;
using ImagePtr = std::shared_ptr<platform::Image>;

// Each call makes a separate object, so two images of equal size still compare as different
// pointers.
ImagePtr image() { return std::make_shared<platform::Image>(platform::Size{16, 16}); }

TEST(VXConnectionIcons, OnlyADefaultIconFillsEverySlot) {
    auto& services = testkit::publishedMockServices();
    auto defaultIcon = image();
    auto generated = image();
    // The two answers are used in order. The first set gets the generated template; the second
    // gets null and must fall back to the default icon.
    EXPECT_CALL(*services.image, generateConnectionTemplateIconForDefaultConnectionIcon(defaultIcon, true))
        .WillOnce(Return(generated))
        .WillOnce(Return(nullptr));
    auto icons = VXConnectionIcons::withDefaultIcon(defaultIcon);
    for (const auto& icon :
         {icons->defaultIcon(), icons->inactiveIcon(), icons->intermediateIcon(), icons->activeIcon(),
          icons->coloredInactiveIcon(), icons->coloredIntermediateIcon(), icons->coloredActiveIcon()})
        EXPECT_EQ(icon, defaultIcon);
    EXPECT_EQ(icons->templateIcon(), generated);
    EXPECT_EQ(VXConnectionIcons::withDefaultIcon(defaultIcon)->templateIcon(), defaultIcon);
    ::testing::Mock::VerifyAndClearExpectations(services.image.get());
}

TEST(VXConnectionIcons, FallbacksFollowTheGivenIcons) {
    auto d = image(), active = image(), templ = image(), coloredInactive = image();
    // The arguments are default, inactive, intermediate, active, template, then the three coloured
    // ones. Only inactive falls back to the default here: the empty intermediate, coloured
    // intermediate and coloured active slots all take the active icon, although a default and a
    // coloured inactive icon were given.
    VXConnectionIcons icons(d, nullptr, nullptr, active, templ, coloredInactive, nullptr, nullptr);
    EXPECT_EQ(icons.inactiveIcon(), d);
    EXPECT_EQ(icons.intermediateIcon(), active);
    EXPECT_EQ(icons.activeIcon(), active);
    EXPECT_EQ(icons.templateIcon(), templ);
    EXPECT_EQ(icons.coloredInactiveIcon(), coloredInactive);
    EXPECT_EQ(icons.coloredIntermediateIcon(), active);
    EXPECT_EQ(icons.coloredActiveIcon(), active);
}

TEST(VXConnectionIconsDeathTest, AGivenTemplateNeedsNoRegistry) {
    EXPECT_EXIT(
        {
            auto d = image();
            VXConnectionIcons icons(d, nullptr, nullptr, nullptr, d, nullptr, nullptr, nullptr);
            std::exit(icons.templateIcon() == d ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VXConnectionIconsDeathTest, GeneratingATemplateBeforeTheRegistryStops) {
    // No template is given here, so one must be generated, and that needs the registry.
    EXPECT_DEATH(VXConnectionIcons::withDefaultIcon(image()),
                 "VXSDKServices.shared was accessed before it was configured");
}

TEST(VXConnectionIconsDeathTest, MissingPluginIconStopsWithItsName) {
    EXPECT_DEATH(
        {
            testkit::MockServices services;
            ON_CALL(*services.image, iconNamed(_, _, _, _)).WillByDefault(Return(nullptr));
            services.allowLeaks();
            VXSDKServices::setShared(services.registry());
            VXConnectionIcons::defaultConnectionIcons();
        },
        "VXConnectionIcons: Failed to get Orvex Apps Plugin Icon");
}

TEST(VXConnectionIconsDeathTest, DefaultSetIsBuiltOnceUnderConcurrentFirstUse) {
    EXPECT_EXIT(
        {
            testkit::MockServices services;
            auto plugin = image();
            std::atomic<int> asked{0};
            ON_CALL(*services.image, iconNamed("sf-orvexapps.plugin.pdf", true, true, 128u))
                .WillByDefault([&](auto&&...) {
                    // The counter is atomic because the eight threads below may reach this action
                    // at the same time.
                    ++asked;
                    return plugin;
                });
            services.allowLeaks();
            VXSDKServices::setShared(services.registry());
            std::vector<std::thread> threads;
            std::atomic<int> same{0};
            for (int i = 0; i < 8; ++i)
                threads.emplace_back(
                    [&] { same += VXConnectionIcons::defaultConnectionIcons()->defaultIcon() == plugin; });
            for (auto& thread : threads) thread.join();
            std::exit(asked == 1 && same == 8 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VXConnectionIconsDeathTest, AnAssignmentAsFirstAccessStillBuildsTheDefaultFirst) {
    EXPECT_EXIT(
        {
            testkit::MockServices services;
            std::atomic<int> asked{0};
            ON_CALL(*services.image, iconNamed(_, _, _, _)).WillByDefault([&](auto&&...) {
                ++asked;
                return image();
            });
            services.allowLeaks();
            VXSDKServices::setShared(services.registry());
            auto replacement = std::make_shared<VXConnectionIcons>(image(), nullptr, nullptr, nullptr, image(), nullptr,
                                                                   nullptr, nullptr);
            VXConnectionIcons::setDefaultConnectionIcons(replacement);
            std::exit(asked == 1 && VXConnectionIcons::defaultConnectionIcons() == replacement ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
