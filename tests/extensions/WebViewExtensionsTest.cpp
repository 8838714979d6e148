/*
 * Checks the web view helpers, above all that a snapshot call waits for its answer no longer than
 * its limit. A test sets a handler that plays the page, then calls vx_takeSnapshot, which runs the
 * main run loop until the answer or the deadline comes. The fixture puts a virtual clock into that
 * loop, so limits of seconds or of a day pass without real waiting. The loop outlives a test, so
 * it is drained and its clock swapped before and after.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include <OrvexSDKKit/extensions/WebViewExtensions.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace {

using platform::ImagePtr;
using platform::RunLoop;
using platform::WebView;

class Snapshot : public ::testing::Test {
protected:
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<WebView> webView = std::make_shared<WebView>(platform::Rect{0, 0, 320, 200});

    void SetUp() override {
        RunLoop::main().runUntilIdle();
        RunLoop::main().setClock(clock);
    }
    void TearDown() override {
        RunLoop::main().runUntilIdle();
        RunLoop::main().setClock(nullptr);
    }

    // The page answers `delay` seconds after the request, on the main run loop.
    void answerAfter(double delay, ImagePtr image) {
        webView->setSnapshotHandler(
            [delay, image](const platform::SnapshotConfiguration&, WebView::SnapshotCompletion done) {
                RunLoop::main().schedule(delay, [done, image] { done(image, nullptr); });
            });
    }
};

TEST_F(Snapshot, ShowsTheWholeViewAndWaitsForThePage) {
    // The origin is not zero, so a rectangle built from the view's size alone would fail the last
    // check.
    webView->setBounds({10, 20, 300, 150});
    auto image = vx_takeSnapshot(*webView, 5);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (platform::Size{300, 150}));
    ASSERT_TRUE(webView->lastSnapshotConfiguration());
    EXPECT_EQ(webView->lastSnapshotConfiguration()->rect, (platform::Rect{10, 20, 300, 150}));
}

TEST_F(Snapshot, ACompletionBeforeTheDeadlineGivesItsImage) {
    auto page = std::make_shared<platform::Image>(platform::Size{1, 1});
    answerAfter(1.5, page);
    EXPECT_EQ(vx_takeSnapshot(*webView, 2), page);
    EXPECT_DOUBLE_EQ(clock->now(), 1.5);
}

TEST_F(Snapshot, ALateCompletionIsDroppedSafely) {
    answerAfter(3, std::make_shared<platform::Image>(platform::Size{1, 1}));
    EXPECT_FALSE(vx_takeSnapshot(*webView, 2));
    EXPECT_DOUBLE_EQ(clock->now(), 2);
    // The late answer still arrives; it must not touch the finished call's state.
    clock->advance(5);
    // The clock has gone from 2 to 7, past the answer due at 3, and the one block that runs is
    // that answer.
    EXPECT_EQ(RunLoop::main().runOnce(), 1u);
}

TEST_F(Snapshot, NoTimeTakesOnlyAnAnswerThatCameAtOnce) {
    auto page = std::make_shared<platform::Image>(platform::Size{1, 1});
    // NaN compares false with every number, so a plain test for a limit at or below zero would
    // miss it.
    for (double timeout : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        answerAfter(0, page);  // queued for the loop's next pass: too late
        EXPECT_FALSE(vx_takeSnapshot(*webView, timeout)) << timeout;
        RunLoop::main().runUntilIdle();
    }
    webView->setSnapshotHandler([page](const platform::SnapshotConfiguration&, WebView::SnapshotCompletion done) {
        done(page, nullptr);  // answered inside the request
    });
    EXPECT_EQ(vx_takeSnapshot(*webView, 0), page);
}

TEST_F(Snapshot, AnInfiniteLimitIsCappedInsteadOfHanging) {
    webView->setSnapshotHandler([](const platform::SnapshotConfiguration&, WebView::SnapshotCompletion) {});
    EXPECT_FALSE(vx_takeSnapshot(*webView, std::numeric_limits<double>::infinity()));
    // The cap is one day: 24 * 60 * 60 = 86400 seconds.
    EXPECT_DOUBLE_EQ(clock->now(), 86400);
}

TEST_F(Snapshot, APageWithoutImageGivesNothing) {
    answerAfter(0.1, nullptr);
    EXPECT_FALSE(vx_takeSnapshot(*webView, 1));
}

TEST_F(Snapshot, AnAnswerFromAnotherThreadArrivesOnTheMainThread) {
    auto page = std::make_shared<platform::Image>(platform::Size{1, 1});
    std::thread renderer;
    std::thread::id deliveredOn;
    webView->setSnapshotHandler([&](const platform::SnapshotConfiguration&, WebView::SnapshotCompletion done) {
        renderer = std::thread([done, page] { done(page, nullptr); });
    });
    RunLoop::main().setClock(nullptr);  // the other thread's answer comes in real time
    webView->takeSnapshot({}, [&](ImagePtr, platform::ErrorPtr) { deliveredOn = std::this_thread::get_id(); });
    // The worker has ended before the loop runs here. A completion called straight on the worker
    // would leave the worker's id in deliveredOn and fail the check below.
    renderer.join();
    // A default thread id belongs to no thread, so it marks that nothing has been delivered yet.
    RunLoop::main().runUntil([&] { return deliveredOn != std::thread::id(); }, 30);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());

    // Assigning to a std::thread that is still joinable ends the program, so the join above must
    // come before this handler runs.
    webView->setSnapshotHandler([&](const platform::SnapshotConfiguration&, WebView::SnapshotCompletion done) {
        renderer = std::thread([done, page] { done(page, nullptr); });
    });
    EXPECT_EQ(vx_takeSnapshot(*webView, 30), page);
    renderer.join();
}

TEST(WindowFrameCompletion, IsCalledOnceThroughItsAddress) {
    WebView webView;
    std::vector<platform::Rect> frames;
    VXGetWindowFrameCompletion completion = [&](platform::Rect frame) { frames.push_back(frame); };
    vx_callCompletionHandler(webView, &completion, {1, 2, 3, 4});
    EXPECT_EQ(frames, (std::vector<platform::Rect>{{1, 2, 3, 4}}));
    // A null pointer and a pointer to an empty completion both mean that there is nobody to call,
    // so the count stays at one.
    vx_callCompletionHandler(webView, nullptr, {1, 2, 3, 4});
    VXGetWindowFrameCompletion empty;
    vx_callCompletionHandler(webView, &empty, {1, 2, 3, 4});
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
