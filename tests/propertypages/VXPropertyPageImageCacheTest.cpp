// The page icon and image caches: one fetch per key for the process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <testkit/MockServices.h>

namespace {

using testing::_;
using testing::Return;

class PageImageCaches : public testing::Test {
protected:
    void SetUp() override { VXPropertyPageViewController::emptyImageCaches(); }
    void TearDown() override {
        VXPropertyPageViewController::emptyImageCaches();
        testing::Mock::VerifyAndClearExpectations(services.image.get());
    }
    testkit::MockServices& services = testkit::publishedMockServices();
};

TEST_F(PageImageCaches, FetchEachIconOncePerImageAndSize) {
    auto small = std::make_shared<platform::Image>();
    auto large = std::make_shared<platform::Image>();
    EXPECT_CALL(*services.image, iconNamed("gear", false, true, 16)).Times(1).WillOnce(Return(small));
    EXPECT_CALL(*services.image, iconNamed("gear", false, true, 32)).Times(1).WillOnce(Return(large));
    const VXImageInfo gear("gear", false, true);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size16), small);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size16), small);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size32), large);
}

TEST_F(PageImageCaches, ObjectTypeIconsAndImagesAreKeptApartFromNamedIcons) {
    auto typeIcon = std::make_shared<platform::Image>();
    auto image = std::make_shared<platform::Image>();
    const auto& folder = VXDataType::orvexDocument::folder();
    EXPECT_CALL(*services.image, iconForOrvexDocumentDataType(folder, 16)).Times(1).WillOnce(Return(typeIcon));
    EXPECT_CALL(*services.image, imageNamed("folder", false, false)).Times(1).WillOnce(Return(image));
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(folder, VXImageSize::size16), typeIcon);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(folder, VXImageSize::size16), typeIcon);
    EXPECT_EQ(VXPropertyPageViewController::cachedImage(VXImageInfo("folder", false, false)), image);
    EXPECT_EQ(VXPropertyPageViewController::cachedImage(VXImageInfo("folder", false, false)), image);
}

TEST_F(PageImageCaches, ResetFetchesAgain) {
    auto first = std::make_shared<platform::Image>();
    auto second = std::make_shared<platform::Image>();
    EXPECT_CALL(*services.image, iconNamed("gear", false, false, 16))
        .Times(2)
        .WillOnce(Return(first))
        .WillOnce(Return(second));
    const VXImageInfo gear("gear", false, false);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size16), first);
    VXPropertyPageViewController::emptyImageCaches();
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size16), second);
}

TEST_F(PageImageCaches, AnIconTheHostCannotGiveStopsTheProgram) {
    EXPECT_DEATH(
        {
            ON_CALL(*services.image, iconNamed(_, _, _, _)).WillByDefault(Return(nullptr));
            VXPropertyPageViewController::cachedIcon(VXImageInfo("missing", false, false), VXImageSize::size16);
        },
        "Error while getting icon named \"missing\" of size 16\\.");
}

}  // namespace
