#pragma once

namespace testkit {

// Sends the kit's failed checks to GoogleTest as non-fatal failures of the
// running test, and names scratch folders after it. The kit's main
// (OrvexSDKKit::TestingMain) calls it; a test program with a main of its
// own calls it once before RUN_ALL_TESTS().
void reportFailuresToGoogleTest();

}  // namespace testkit
