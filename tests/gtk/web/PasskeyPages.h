#pragma once

#include "gtk/web/HttpsTestServer.h"

namespace webtest {

// "/passkey.html": a page that runs the scenario its fragment names and
// reports in its title: "PASS" (with the first request's error name when
// the scenario expects one), "FAIL <what>" when a check of its own failed,
// "ERROR <DOM error name>" when a promise was rejected. Scenarios:
// "registerThenSignIn", "register", "supersede".
// "/frame.html": a page for iframes that tries every way to reach the
// bridge and reports to its parent what it saw.
void servePasskeyPages(HttpsTestServer& server);

}  // namespace webtest
