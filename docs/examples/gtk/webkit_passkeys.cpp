// A host that shows web pages in its own WebKitGTK view and lets them use
// passkeys: the view is wrapped as the SDK's web view and the WebAuthn
// coordinator is attached to the wrapper, as to any web view of the SDK.
// Pages then call navigator.credentials as usual; the ceremony runs with
// the security key on the computer, its panels shown by the presenter.
//
//   webkit_passkeys https://example.com/   shows the page until the window is closed
//   webkit_passkeys --check                 shows a page of its own that says
//                                           whether passkeys are offered, and exits
//
// Without a display it says why and exits with status 2.
#include <OrvexSDKKit/OrvexSDKKit.h>
#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>

#include <webkit/webkit.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The host's log: here, the terminal.
class TerminalLogger : public VXLogger {
public:
    void logWithMessage(const std::string& message, VXLogLevel, const VXLogCategoryPtr&, const std::string&) override {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
};

const char* checkPage = R"HTML(<!doctype html><script>
document.title = navigator.credentials && typeof navigator.credentials.create === "function" &&
  typeof window.PublicKeyCredential === "function" ? "offered" : "not offered";
</script>)HTML";

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const std::string address = argc > 1 && !check ? argv[1] : "";
    try {
        orvex::gtk::present();
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }

    // The host's own window and view, as it makes them today.
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 900, 700);
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
    gtk_window_present(GTK_WINDOW(window));

    // One call makes it the SDK's web view; the passkey bridge attaches to
    // the wrapper before the first page loads.
    auto webView = orvex::gtk::wrapWebKitWebView(view);
    auto coordinator = VXWebAuthnCoordinator::create(std::make_shared<TerminalLogger>());
    coordinator->addUserScript(*webView->userContentController());
    coordinator->addScriptMessageHandlers(*webView->userContentController());

    if (check) {
        webkit_web_view_load_html(view, checkPage, "https://passkeys.example/");
    } else {
        webkit_web_view_load_uri(view, address.empty() ? "about:blank" : address.c_str());
    }

    bool closed = false;
    g_signal_connect(window, "destroy",
                     G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &closed);
    int status = 0;
    if (check) {
        auto title = [view] {
            const char* text = webkit_web_view_get_title(view);
            return std::string(text ? text : "");
        };
        orvex::gtk::runUntil([&] { return !title().empty(); }, 60);
        std::printf("passkeys %s\n", title().empty() ? "unknown" : title().c_str());
        status = title() == "offered" ? 0 : 1;
        gtk_window_destroy(GTK_WINDOW(window));
    } else {
        while (!closed) orvex::gtk::runUntil([&] { return closed; }, 3600);
    }

    coordinator->removeScriptMessageHandlers(*webView->userContentController());
    webView.reset();
    orvex::gtk::stopPresenting();
    return status;
}
