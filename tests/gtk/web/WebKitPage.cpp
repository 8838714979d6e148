/*
 * Gives a test a real WebKit view on a local HTTPS server and turns GLib's asynchronous signals
 * into calls that block. SetUp connects handlers that count finished loads and keep the last load
 * error in the fixture; loadURL, waitForOutcome and evaluate then run the main loop until the
 * state they watch has changed. The view belongs to the window, so its pointer is good only
 * between SetUp and TearDown.
 */
#include "gtk/web/WebKitPage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>

#include <OrvexSDKKit/testing/TestCertificates.h>

namespace webtest {

void WebKitPage::SetUp() {
    // WebKit's sandbox cannot start as root in a container, and the
    // compositor wants a GPU the test machine lacks. Only the tests do this.
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    orvex::gtk::present();
    testkit::CertificateOptions options;
    options.commonName = "localhost";
    options.dnsNames = {"localhost"};
    auto certificate = testkit::TestCertificate::selfSigned(options);
    server = std::make_unique<HttpsTestServer>(certificate.pem().toString(), certificate.privateKeyPEM().toString());

    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    // The same server under a second name is a second origin, for the
    // pages' cross-origin frames.
    webkit_network_session_allow_tls_certificate_for_host(session, server->certificate(), "localhost");
    webkit_network_session_allow_tls_certificate_for_host(session, server->certificate(), "127.0.0.1");
    // The session can be given only at construction, so the view is made with g_object_new and the
    // certificate exceptions are already in place.
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, nullptr));
    g_object_unref(session);
    // WebKit reports WEBKIT_LOAD_FINISHED after a failed load too, so the count says that a load
    // has ended, not that it succeeded. The unary plus turns the lambda into the plain function
    // pointer that G_CALLBACK casts.
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         if (event == WEBKIT_LOAD_FINISHED) ++static_cast<WebKitPage*>(self)->finishedLoads;
                     }),
                     this);
    g_signal_connect(view, "load-failed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
                         static_cast<WebKitPage*>(self)->loadError = error && error->message ? error->message : "?";
                         // FALSE lets WebKit's own handling of the failure go on.
                         return FALSE;
                     }),
                     this);
    window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
    gtk_window_present(GTK_WINDOW(window));
    webView = orvex::gtk::wrapWebKitWebView(view);
}

void WebKitPage::TearDown() {
    // The wrapper goes while the view it was made from still exists; destroying the window then
    // drops the view.
    webView.reset();
    if (window) gtk_window_destroy(GTK_WINDOW(window));
    window = nullptr;
    view = nullptr;
    // The loop lets the web process see the view go.
    orvex::gtk::runUntil([] { return false; }, 0.2);
    server.reset();
    orvex::gtk::stopPresenting();
    testkit::ApplicationTest::TearDown();
}

std::string WebKitPage::origin() const { return "https://localhost:" + std::to_string(server->port()); }

std::string WebKitPage::url(const std::string& path) const { return origin() + path; }

// An origin is scheme, host and port, so another host name on the same port is enough to make a
// second one.
std::string WebKitPage::otherOrigin() const { return "https://127.0.0.1:" + std::to_string(server->port()); }

std::string WebKitPage::title() const {
    const char* text = webkit_web_view_get_title(view);
    // The title is null until the page has one; the empty string counts as no outcome yet in
    // waitForOutcome.
    return text ? text : "";
}

void WebKitPage::load(const std::string& path) { loadURL(url(path)); }

void WebKitPage::loadURL(const std::string& address) {
    // Comparing with a count taken beforehand keeps an earlier load from ending this wait: after
    // one load, `before` is 1 and the loop runs until 2.
    const int before = finishedLoads;
    webkit_web_view_load_uri(view, address.c_str());
    // The first load starts the web process, which takes its time on a
    // loaded machine; the bound only stops a hang.
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return finishedLoads > before; }, 60)) << "the page did not load";
}

std::string WebKitPage::waitForOutcome(double seconds) {
    // A timeout is not reported here; the caller gets the title as it stands and sees what the
    // page last said.
    orvex::gtk::runUntil(
        [&] {
            const auto text = title();
            return text.starts_with("PASS") || text.starts_with("FAIL") || text.starts_with("ERROR");
        },
        seconds);
    return title();
}

std::optional<platform::PropertyListValue> WebKitPage::evaluate(const std::string& script, platform::ErrorPtr* error) {
    bool done = false;
    std::optional<platform::PropertyListValue> result;
    webView->evaluateJavaScript(script, [&](std::optional<platform::PropertyListValue> value, platform::ErrorPtr e) {
        done = true;
        result = std::move(value);
        if (error) *error = std::move(e);
    });
    // An ASSERT would need a void function, so a timeout is recorded as a failure and the empty
    // result is returned.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return done; }, 30)) << "no answer to " << script;
    return result;
}

}  // namespace webtest
