#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <webkit/webkit.h>

#include <OrvexSDKKit/platform/web/WebView.h>
#include <OrvexSDKKit/runtime/security/VXWebKitClientCertificateAuthenticationHandler.h>
#include <OrvexSDKKit/platform/web/WebsiteDataStore.h>

namespace orvex::gtk::detail {

// What keeps a WebKitWebView and the SDK's web view wrapping it in step: the
// model's user scripts and message handlers copied into the view's content
// manager whenever they change, messages from the top frame delivered to the
// model's handlers, evaluations and snapshots done by WebKit. It lives as
// long as the wrapper, whose engine handlers hold it.
class WebKitBridge : public std::enable_shared_from_this<WebKitBridge> {
public:
    static std::shared_ptr<platform::WebView> wrap(WebKitWebView* view);
    explicit WebKitBridge(WebKitWebView* view);
    ~WebKitBridge();
    WebKitBridge(const WebKitBridge&) = delete;
    WebKitBridge& operator=(const WebKitBridge&) = delete;

    // The main frame's origin as WebKit knows it, from the view's own
    // address; nothing for a page without one (about:blank, data:).
    std::optional<platform::SecurityOrigin> mainFrameOrigin() const;

    // The bridge of a wrapper, while both live.
    static std::shared_ptr<WebKitBridge> of(const platform::WebView& webView);
    const std::shared_ptr<platform::WebsiteDataStore>& dataStore() const { return dataStore_; }
    void setClientCertificateHandler(std::shared_ptr<VXWebKitClientCertificateAuthenticationHandler> handler) {
        clientCertificateHandler_ = std::move(handler);
    }

private:
    struct HandlerConnection;
    void attach(const std::shared_ptr<platform::WebView>& webView);
    void copyContent();
    void addScript(WebKitUserScript* script);
    void removeScripts();
    void received(const std::string& name, JSCValue* value);
    void evaluate(const std::string& script, platform::WebView::EvaluationCompletion completion);
    void snapshot(const platform::SnapshotConfiguration& configuration,
                  platform::WebView::SnapshotCompletion completion);
    static void messageReceived(WebKitUserContentManager*, JSCValue* value, gpointer data);
    platform::ErrorPtr useProxies(const std::vector<platform::ProxyConfigurationPtr>& configurations);
    static gboolean authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer self);
    bool answerProxy(WebKitAuthenticationRequest* request);
    bool answerClientCertificate(WebKitAuthenticationRequest* request);
    static void answerCertificateRequest(WebKitAuthenticationRequest* request, GTlsCertificate* certificate);

    WebKitWebView* view_;
    WebKitUserContentManager* manager_;
    GCancellable* cancellable_;
    std::weak_ptr<platform::WebView> webView_;
    std::map<std::string, gulong> handlerSignals_;
    // The scripts copied into the view, held until they are taken out.
    std::vector<WebKitUserScript*> scripts_;
    const platform::WebView* wrapper_ = nullptr;
    std::shared_ptr<platform::WebsiteDataStore> dataStore_ = std::make_shared<platform::WebsiteDataStore>();
    // The proxy in use, whose credential answers its challenge.
    platform::ProxyConfigurationPtr proxy_;
    gulong authenticateSignal_ = 0;
    std::shared_ptr<VXWebKitClientCertificateAuthenticationHandler> clientCertificateHandler_;
    // Client certificate requests waiting for the person's choice, by host.
    std::map<std::string, std::vector<WebKitAuthenticationRequest*>> waitingCertificateRequests_;
    // The identities chosen for the session, by host, as WebKit takes them.
    std::map<std::string, GTlsCertificate*> chosenCertificates_;
};

}  // namespace orvex::gtk::detail
