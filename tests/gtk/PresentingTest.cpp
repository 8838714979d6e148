/*
 * Arms a main-loop timer that records a test failure and aborts the modal run, unless the
 * destructor cancels it first.
 */
#include "gtk/PresentingTest.h"

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/ModalSession.h>

namespace gtktest {

ModalWatchdog::ModalWatchdog(double seconds)
    : timer_(platform::RunLoop::main().schedule(seconds, [] {
          ADD_FAILURE() << "the modal run was not answered on the display";
          platform::ModalSession::abort();
      })) {}

}  // namespace gtktest
