#pragma once

#include <webkit/webkit.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/web/WebView.h>

#include "gtk/web/HttpsTestServer.h"
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace webtest {

// A real WebKit view in a window on the tests' X server, wrapped as the
// SDK's web view, with an HTTPS server of the test's own whose certificate
// the view's network session (an ephemeral one, the view's alone) trusts
// for "localhost". The model's main run loop runs inside GLib's.
class WebKitPage : public testkit::ApplicationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's page under `path` in the view, once it has loaded.
    void load(const std::string& path);
    void loadURL(const std::string& address);
    std::string url(const std::string& path) const;
    // "https://localhost:<port>", and the same server as another origin.
    std::string origin() const;
    std::string otherOrigin() const;
    std::string title() const;
    // Runs GLib's loop until the page's title starts with one of the
    // outcomes the test pages report ("PASS", "FAIL", "ERROR") or the time
    // is up; answers the title.
    std::string waitForOutcome(double seconds = 60);
    // Runs a script in the page through the wrapper and waits for its value.
    std::optional<platform::PropertyListValue> evaluate(const std::string& script, platform::ErrorPtr* error = nullptr);

    std::unique_ptr<HttpsTestServer> server;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    std::shared_ptr<platform::WebView> webView;
    int finishedLoads = 0;
    // The error of the last load that failed.
    std::string loadError;
};

}  // namespace webtest
