/*
 * Pins the rules of the shared service registry: it is published once, before the first read, and
 * construction stops on a null image service. The remaining tests call the short form of a service
 * method on a mock and expect the full call with its filled-in arguments. The registry is
 * process-wide, so the tests that expect a stop run their statements in gtest's death-test child,
 * and a publication made there does not reach the test process.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

using ::testing::_;
using ::testing::Return;

namespace {

// The DeathTest suffix matters: gtest runs suites with that ending first, so nothing in this
// process has published a registry yet when this read happens.
TEST(VXSDKServicesDeathTest, ReadingBeforePublicationStops) {
    EXPECT_DEATH(VXSDKServices::shared(), "VXSDKServices.shared was accessed before it was configured");
}

TEST(VXSDKServicesDeathTest, SecondPublicationStopsEvenWithTheSameRegistry) {
    testkit::MockServices services;
    auto registry = services.registry();
    EXPECT_DEATH(
        {
            VXSDKServices::setShared(registry);
            VXSDKServices::setShared(registry);
        },
        "VXSDKServices.shared may only be initialized once");
}

TEST(VXSDKServicesDeathTest, MissingServiceStops) {
    testkit::MockServices services;
    // The null sits in twelfth place, where the image service belongs, and the expected message
    // must name that service.
    EXPECT_DEATH(VXSDKServices(services.logging, services.localization, services.text, services.document,
                               services.connection, services.dashboard, services.properties, services.settings,
                               services.encryption, services.ansiFile, services.credential, nullptr, services.server,
                               services.plugin, services.privateKey, services.ui, services.security,
                               services.telemetry),
                 "imageService");
}

TEST(VXSDKServices, RefusesThePlainInitializer) { static_assert(!std::is_default_constructible_v<VXSDKServices>); }

TEST(VXSDKServices, PublishedRegistryIsReturnedUnchangedOnEveryRead) {
    auto& services = testkit::publishedMockServices();
    auto first = VXSDKServices::shared();
    EXPECT_EQ(first, VXSDKServices::shared());
    EXPECT_EQ(first->imageService(), services.image);
    EXPECT_EQ(first->telemetryService(), services.telemetry);
    EXPECT_EQ(first->pluginService(), services.plugin);
}

class ImageServiceConveniences : public ::testing::Test {
protected:
    testkit::MockImageService image;
    VXImageInfo info{"Buttons.Radar.pdf", true, true};
};

TEST_F(ImageServiceConveniences, ResizedImageIsACopyOfExactlyThatSize) {
    auto original = std::make_shared<platform::Image>(platform::Size{64, 64});
    EXPECT_CALL(image, imageNamed("Buttons.Radar.pdf", true, true)).WillOnce(Return(original));
    // The 64x64 original must give a separate 24x24 image and keep its own size, since other users
    // may hold the same object.
    auto resized = image.image(info, VXImageSize::size24);
    ASSERT_TRUE(resized);
    EXPECT_NE(resized, original);
    EXPECT_EQ(resized->size(), (platform::Size{24, 24}));
    EXPECT_EQ(original->size(), (platform::Size{64, 64}));
}

TEST_F(ImageServiceConveniences, MissingImageStaysMissing) {
    EXPECT_CALL(image, imageNamed(_, _, _)).WillOnce(Return(nullptr));
    EXPECT_EQ(image.image(info, platform::Size{10, 20}), nullptr);
}

TEST_F(ImageServiceConveniences, IconSendsTheInfoAndTheRawSize) {
    // The enumerator reaches the host as its plain number, so size128 must arrive as 128u.
    EXPECT_CALL(image, iconNamed("Buttons.Radar.pdf", true, true, 128u)).WillOnce(Return(nullptr));
    image.icon(info, VXImageSize::size128);
}

TEST_F(ImageServiceConveniences, ContainerIconIncludesConnectionState) {
    EXPECT_CALL(image, iconForDataContainer(_, false)).WillOnce(Return(nullptr));
    image.iconForDataContainer(testkit::ContainerPtr{});
}

TEST(TextServiceConveniences, LocalTestsNeverAskTheHost) {
    testkit::MockTextService text;
    // The four-argument overload is the call to the host. With Times(0), an answer below that came
    // from it would fail the test.
    EXPECT_CALL(text, text(_, _, _, _)).Times(0);
    EXPECT_FALSE(text.text("Hello World", "world"));
    EXPECT_TRUE(text.text("Hello World", "World"));
    EXPECT_TRUE(text.textContainsCaseInsensitive("Hello World", "world", true));
    // Lower-casing letter by letter would not match here: the sharp s has to fold to "ss" before
    // the two words are equal.
    EXPECT_TRUE(text.textContainsCaseInsensitive("STRASSE", "stra\u00DFe", true));
    EXPECT_FALSE(text.textContainsCaseInsensitive("Hello World", "world", false));
    EXPECT_FALSE(text.textContainsFuzzy("Hello World", "world", false));
}

TEST(TextServiceConveniences, FuzzyTestIsTheHostsAnswer) {
    testkit::MockTextService text;
    // "ac" is not a contiguous part of "abc", so a local substring test would say false and the
    // true must come from the mock.
    EXPECT_CALL(text, text("abc", "ac", false, true)).WillOnce(Return(true));
    EXPECT_TRUE(text.textContainsFuzzy("abc", "ac", true));
}

TEST(OtherServiceConveniences, ForwardWithTheirFixedArguments) {
    testkit::MockPropertiesService properties;
    testkit::MockConnectionService connection;
    platform::UUID id;
    std::shared_ptr<VXPropertyPageCollection> collection;
    EXPECT_CALL(properties, showPropertiesForObjectWithID(id, false));
    // The single collection is wrapped in a list of one, and a null pointer still counts as that
    // one element.
    EXPECT_CALL(properties, registerPropertyPageCollections(::testing::SizeIs(1), _));
    EXPECT_CALL(connection, connectAdHocWithTemplateID(id, std::optional<std::string>{}));
    properties.showProperties(id);
    properties.registerPropertyPageCollection(collection, nullptr);
    connection.connectAdHoc(id);
}

}  // namespace
