// The page icon and image caches: one fetch per key for the process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace {

using testing::_;
using testing::Return;

// Drives the static image functions of VXPropertyPageViewController against a mocked host image
// service and checks when that service is asked. The caches are static and outlive a single test,
// so the fixture empties them before and after each one, then verifies the mock and clears its
// expectations. The mock hands out a separate image object per expected answer, so comparing the
// returned pointers tells which fetch an answer came from, and the permitted number of calls tells
// whether a repeated request reached the host or was served from the cache.
class PageImageCaches : public testing::Test {
protected:
    void SetUp() override { VXPropertyPageViewController::emptyImageCaches(); }
    void TearDown() override {
        VXPropertyPageViewController::emptyImageCaches();
        // Verified while the test that set the expectations is still current, so an unmet one is
        // reported there and cannot count in the next test. Just the image service is covered; a
        // test that expects calls on another service has to verify that one itself.
        testing::Mock::VerifyAndClearExpectations(services.image.get());
    }
    testkit::MockServices& services = testkit::publishedMockServices();
};

TEST_F(PageImageCaches, FetchEachIconOncePerImageAndSize) {
    auto small = std::make_shared<platform::Image>();
    auto large = std::make_shared<platform::Image>();
    // The name and the two flags arrive in the order VXImageInfo took them, and the size as its
    // number. Three requests follow but two fetches are allowed: size 16 is asked for twice and
    // must come from the cache the second time, while 32 is a key of its own.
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
    // The data type and the named image both concern a folder, so a key shared between the caches
    // would hand one of them the other's picture.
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
    // The same request before and after this call yields first and then second, so emptying drops
    // the entry itself and the next request goes back to the host.
    VXPropertyPageViewController::emptyImageCaches();
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(gear, VXImageSize::size16), second);
}

TEST_F(PageImageCaches, AnIconTheHostCannotGiveStopsTheProgram) {
    // The statement runs in a child process, so the default action set inside it does not reach
    // the other tests. The last argument is a regular expression matched against the child's error
    // output, hence the escaped full stop.
    EXPECT_DEATH(
        {
            ON_CALL(*services.image, iconNamed(_, _, _, _)).WillByDefault(Return(nullptr));
            VXPropertyPageViewController::cachedIcon(VXImageInfo("missing", false, false), VXImageSize::size16);
        },
        "Error while getting icon named \"missing\" of size 16\\.");
}

TEST_F(PageImageCaches, PagesAskingFromSeveralThreadsAtOnceFetchOnce) {
    auto icon = std::make_shared<platform::Image>();
    EXPECT_CALL(*services.image, iconNamed("shared", false, false, 16)).Times(1).WillOnce(Return(icon));
    constexpr int askers = 8;
    // Holds each thread until all eight have arrived, so the first requests overlap as closely as
    // possible and a second fetch would break the limit of one call.
    std::latch start(askers);
    std::atomic<int> answeredWithTheOneIcon{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < askers; ++i)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            if (VXPropertyPageViewController::cachedIcon(VXImageInfo("shared", false, false), VXImageSize::size16) ==
                icon)
                ++answeredWithTheOneIcon;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(answeredWithTheOneIcon, askers);
}

TEST_F(PageImageCaches, AServiceThatAsksForAnotherImageWhileFetchingIsAnswered) {
    auto badge = std::make_shared<platform::Image>();
    auto composed = std::make_shared<platform::Image>();
    // This answer is requested from inside the fetch for "server", so cachedIcon is entered again
    // on the same thread. A plain lock held across the host call would block here for good.
    EXPECT_CALL(*services.image, iconNamed("badge", false, false, 16)).WillOnce(Return(badge));
    // The host composes its icon from another cached one.
    EXPECT_CALL(*services.image, iconNamed("server", false, false, 16)).WillOnce([&](auto&&...) {
        EXPECT_EQ(VXPropertyPageViewController::cachedIcon(VXImageInfo("badge", false, false), VXImageSize::size16),
                  badge);
        return composed;
    });
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(VXImageInfo("server", false, false), VXImageSize::size16),
              composed);
    EXPECT_EQ(VXPropertyPageViewController::cachedIcon(VXImageInfo("server", false, false), VXImageSize::size16),
              composed);
}

TEST_F(PageImageCaches, ObjectTypeNamesAndUncachedIconsAskTheHostEveryTime) {
    const auto& folder = VXDataType::orvexDocument::folder();
    EXPECT_CALL(*services.document, objectTypeNameOfOrvexDocumentDataType(folder)).WillOnce(Return("Folder"));
    EXPECT_CALL(*services.document, shortObjectTypeNameOfOrvexDocumentDataType(folder)).WillOnce(Return("Fldr"));
    auto icon = std::make_shared<platform::Image>();
    // Two identical requests need two host calls, which is the difference from cachedIcon.
    EXPECT_CALL(*services.image, iconForOrvexDocumentDataType(folder, 32)).Times(2).WillRepeatedly(Return(icon));
    EXPECT_EQ(VXPropertyPageViewController::objectTypeName(folder), "Folder");
    EXPECT_EQ(VXPropertyPageViewController::shortObjectTypeName(folder), "Fldr");
    EXPECT_EQ(VXPropertyPageViewController::uncachedIcon(folder, VXImageSize::size32), icon);
    EXPECT_EQ(VXPropertyPageViewController::uncachedIcon(folder, VXImageSize::size32), icon);
    // The fixture's TearDown verifies the image service alone, so the document service is verified
    // and cleared here.
    testing::Mock::VerifyAndClearExpectations(services.document.get());
}

}  // namespace
