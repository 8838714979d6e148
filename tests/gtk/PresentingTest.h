#pragma once

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace gtktest {

// A fixture whose tests run with the presenter showing the model on the
// test program's X server; afterwards the model is headless again.
class PresentingTest : public testkit::ApplicationTest {
protected:
    void SetUp() override { orvex::gtk::present(); }
    void TearDown() override {
        orvex::gtk::stopPresenting();
        testkit::ApplicationTest::TearDown();
    }
};

// A modal run that nobody answers on the display fails the test (and is
// aborted) instead of hanging it.
class ModalWatchdog {
public:
    explicit ModalWatchdog(double seconds = 30);
    ~ModalWatchdog() { platform::RunLoop::main().cancel(timer_); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    platform::RunLoop::TimerID timer_;
};

}  // namespace gtktest
