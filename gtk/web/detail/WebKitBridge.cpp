/*
 * Connects a platform::WebView to an existing WebKitWebView. wrap makes the pair and attach
 * installs the handlers through which evaluations, snapshots, content changes and proxy settings
 * reach WebKit. In the other direction, script messages and authentication requests arrive as
 * GObject signals and are passed to the model or answered here. The wrapper's handlers own the
 * bridge, while the bridge refers to the wrapper only weakly, so it goes when they go; its
 * destructor then undoes what it added to the view and its content manager. Wrapping belongs to
 * the main thread, and deferred answers are posted to the main run loop.
 */
#include "WebKitBridge.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/security/URLCredential.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/values/Data.h>

#include "BridgeScripts.h"
#include "ProxySettings.h"
#include "ScriptValues.h"

namespace orvex::gtk::detail {

namespace {

// Under this key the view stores a weak pointer to its wrapper, which is how wrap finds one that
// is still alive.
constexpr const char* wrapperKey = "orvex-sdk-web-view";

// The bridges of the wrappers alive, for the calls that name a wrapper.
// Main thread only.
std::map<const platform::WebView*, std::weak_ptr<WebKitBridge>>& bridges() {
    // The map is allocated once and not freed, so a bridge destroyed while the process exits can
    // still erase its entry.
    static auto& map = *new std::map<const platform::WebView*, std::weak_ptr<WebKitBridge>>;
    return map;
}

// The connection of one handler name to the bridge, for the signal's
// lifetime.
struct Receiver {
    // Weak, so that a connected signal does not keep the bridge alive.
    std::weak_ptr<WebKitBridge> bridge;
    std::string name;
};

platform::ErrorPtr errorFrom(const GError* error, std::int64_t code) {
    // A null error, or one without a message, gets the general text; snapshot relies on this when
    // the picture cannot be turned into an image.
    return platform::Error::make(webViewErrorDomain, code,
                                 error && error->message ? error->message : "The script could not be run.");
}

// Gives no origin for a missing address or one without a host, such as about:blank or a local
// file. WebKit reports a scheme's default port as 0, so an https address that spells out port 443
// has the same origin as one that leaves it out.
std::optional<platform::SecurityOrigin> originOf(const char* uri) {
    if (!uri || !*uri) return std::nullopt;
    WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(uri);
    if (!origin) return std::nullopt;
    std::optional<platform::SecurityOrigin> result;
    const char* protocol = webkit_security_origin_get_protocol(origin);
    const char* host = webkit_security_origin_get_host(origin);
    if (protocol && *protocol && host && *host) {
        result = platform::SecurityOrigin{protocol, host, webkit_security_origin_get_port(origin)};
    }
    webkit_security_origin_unref(origin);
    return result;
}

WebKitUserScriptInjectionTime injectionTimeOf(platform::UserScriptInjectionTime time) {
    return time == platform::UserScriptInjectionTime::atDocumentStart ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                                                                     : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END;
}

WebKitUserScript* newScript(const std::string& source, WebKitUserContentInjectedFrames frames,
                            WebKitUserScriptInjectionTime time, const char* world) {
    // Without a world name the script runs in the page's own world, where page scripts see what it
    // defines.
    return world ? webkit_user_script_new_for_world(source.c_str(), frames, time, world, nullptr, nullptr)
                 : webkit_user_script_new(source.c_str(), frames, time, nullptr, nullptr);
}

// The picture as the image model holds it (PNG), in the view's points: the
// texture has the display's pixels, `scale` of them to a point; a rectangle
// (in points) cuts it.
platform::ImagePtr imageOf(GdkTexture* texture, double scale, const std::optional<platform::Rect>& rect) {
    const int width = gdk_texture_get_width(texture);
    const int height = gdk_texture_get_height(texture);
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(whole);
    // The texture's default download format has the layout of cairo's ARGB32, so the pixels go
    // straight into the surface's memory. Cairo has to be flushed before such a direct write and
    // told of it afterwards.
    gdk_texture_download(texture, cairo_image_surface_get_data(whole),
                         static_cast<gsize>(cairo_image_surface_get_stride(whole)));
    cairo_surface_mark_dirty(whole);
    platform::Size points{width / scale, height / scale};
    cairo_surface_t* picture = whole;
    if (rect) {
        points = rect->size;
        // Sizes are rounded to whole pixels but kept to at least one: at scale 2, a width of 50
        // points gives 100 pixels, and 0.2 points would round to 0 and gives 1.
        const int w = std::max(1, static_cast<int>(std::lround(rect->size.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(rect->size.height * scale)));
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(picture);
        // Shifting the whole picture up and left brings the rectangle's corner to the origin: at
        // scale 2, a corner at (10, 20) shifts it by (-20, -40) pixels. Parts of the rectangle
        // outside the picture stay transparent.
        cairo_set_source_surface(cr, whole, -rect->origin.x * scale, -rect->origin.y * scale);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    std::vector<std::uint8_t> png;
    cairo_surface_write_to_png_stream(
        picture,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // Without a rectangle both names mean the same surface, which must be destroyed only once.
    if (picture != whole) cairo_surface_destroy(picture);
    cairo_surface_destroy(whole);
    auto image = platform::Image::withData(platform::Data(std::move(png)));
    // The PNG has the display's pixels; setting the size in points keeps an 800-pixel picture
    // taken at scale 2 at 400 points.
    if (image) image->setSize(points);
    return image;
}

std::string pemOf(const platform::Certificate& certificate) {
    const auto der = certificate.derData();
    gchar* base64 = g_base64_encode(der.bytes().data(), der.bytes().size());
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    // PEM breaks base64 into lines of 64 characters: 100 characters become one line of 64 and one
    // of 36.
    for (std::size_t at = 0, length = std::strlen(base64); at < length; at += 64) {
        pem.append(base64 + at, std::min<std::size_t>(64, length - at));
        pem += '\n';
    }
    g_free(base64);
    return pem + "-----END CERTIFICATE-----\n";
}

// The chosen identity as GLib's TLS layer holds it: its certificate first,
// the certificates to present with it, and its key.
GTlsCertificate* tlsCertificateOf(const platform::URLCredential& credential) {
    const auto& identity = credential.identity();
    if (!identity || !identity->certificate()) return nullptr;
    auto key = identity->privateKeyPEM();
    if (!key) return nullptr;
    std::string pem = pemOf(*identity->certificate());
    for (const auto& certificate : credential.certificates()) {
        // The identity's own certificate may also be in the credential's list; it is skipped there
        // because it already stands first.
        if (certificate && !certificate->isEqual(*identity->certificate())) pem += pemOf(*certificate);
    }
    pem += *key;
    // Returns null when GLib cannot read the text, which the callers treat like no choice at all.
    // Otherwise the caller owns the new reference.
    GTlsCertificate* certificate = g_tls_certificate_new_from_pem(pem.c_str(), static_cast<gssize>(pem.size()), nullptr);
    // The key's text is not kept longer than needed.
    std::fill(key->begin(), key->end(), '\0');
    std::fill(pem.begin(), pem.end(), '\0');
    return certificate;
}

}  // namespace

// Returns the view's living wrapper if there is one, so that two calls for one view share a
// wrapper and a bridge. A null pointer, another kind of object or a call off the main thread ends
// in a fatal error.
std::shared_ptr<platform::WebView> WebKitBridge::wrap(WebKitWebView* view) {
    if (!view || !WEBKIT_IS_WEB_VIEW(view)) platform::fatal("wrapWebKitWebView needs a WebKitWebView");
    if (!platform::RunLoop::isMainThread()) platform::fatal("wrapWebKitWebView is called on the main thread");
    if (auto* known = static_cast<std::weak_ptr<platform::WebView>*>(g_object_get_data(G_OBJECT(view), wrapperKey))) {
        if (auto existing = known->lock()) return existing;
    }
    auto bridge = std::make_shared<WebKitBridge>(view);
    auto webView = std::make_shared<platform::WebView>();
    // attach calls shared_from_this, so it can run only once the bridge is held by a shared_ptr
    // and not from the constructor. When the local pointer goes, the handlers installed here keep
    // the bridge alive.
    bridge->attach(webView);
    // Storing under the same key replaces the expired pointer of an earlier wrapper, and GLib
    // deletes the old one through its destroy function.
    g_object_set_data_full(G_OBJECT(view), wrapperKey, new std::weak_ptr<platform::WebView>(webView),
                           [](gpointer data) { delete static_cast<std::weak_ptr<platform::WebView>*>(data); });
    return webView;
}

// Takes its own references to the view and its content manager, so both outlive the bridge. The
// signal carries a bare pointer to the bridge, which is why the destructor must disconnect it.
WebKitBridge::WebKitBridge(WebKitWebView* view)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      manager_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(webkit_web_view_get_user_content_manager(view)))),
      cancellable_(g_cancellable_new()) {
    authenticateSignal_ = g_signal_connect(view_, "authenticate", G_CALLBACK(authenticate), this);
}

// Finds the bridge of a wrapper by its address; null when the wrapper has none or its bridge is
// already gone.
std::shared_ptr<WebKitBridge> WebKitBridge::of(const platform::WebView& webView) {
    auto found = bridges().find(&webView);
    return found == bridges().end() ? nullptr : found->second.lock();
}

WebKitBridge::~WebKitBridge() {
    // Evaluations and snapshots still under way answer with their
    // cancellation; the view keeps nothing of ours.
    g_cancellable_cancel(cancellable_);
    g_signal_handler_disconnect(view_, authenticateSignal_);
    // Each kept certificate and each waiting request holds one reference of the bridge's. The
    // requests are cancelled before release, so that their connections do not wait for a choice
    // that will not come.
    for (auto& [host, certificate] : chosenCertificates_) g_object_unref(certificate);
    for (auto& [host, requests] : waitingCertificateRequests_) {
        for (auto* request : requests) {
            webkit_authentication_request_cancel(request);
            g_object_unref(request);
        }
    }
    // The wrapper's address serves only as a key here; the wrapper itself may already be on its
    // way out and is not used.
    bridges().erase(wrapper_);
    for (const auto& [name, signal] : handlerSignals_) {
        webkit_user_content_manager_unregister_script_message_handler(manager_, name.c_str(), bridgeScriptWorldName);
        // Disconnecting also deletes the signal's Receiver, through the destroy function given at
        // connection.
        g_signal_handler_disconnect(manager_, signal);
    }
    // Needs the manager, so it comes before the references are given back.
    removeScripts();
    g_object_unref(cancellable_);
    g_object_unref(manager_);
    g_object_unref(view_);
}

// The evaluation and snapshot handlers hold the bridge strongly and thereby tie its life to the
// wrapper's. The content and proxy handlers hold it weakly: they do nothing, or report an error,
// once it is gone.
void WebKitBridge::attach(const std::shared_ptr<platform::WebView>& webView) {
    webView_ = webView;
    wrapper_ = webView.get();
    auto self = shared_from_this();
    bridges()[wrapper_] = self;
    webView->setEvaluationHandler([self](const std::string& script, platform::WebView::EvaluationCompletion done) {
        self->evaluate(script, std::move(done));
    });
    webView->setSnapshotHandler(
        [self](const platform::SnapshotConfiguration& configuration, platform::WebView::SnapshotCompletion done) {
            self->snapshot(configuration, std::move(done));
        });
    std::weak_ptr<WebKitBridge> weak = self;
    webView->userContentController()->setContentDidChangeHandler([weak] {
        if (auto bridge = weak.lock()) bridge->copyContent();
    });
    dataStore_->setProxyConfigurationsHandler([weak](const std::vector<platform::ProxyConfigurationPtr>& offered) {
        auto bridge = weak.lock();
        return bridge ? bridge->useProxies(offered)
                      : platform::Error::make(webViewErrorDomain, proxyConfigurationUnsupported,
                                              "The web view is gone.");
    });
    // Copies what the model already holds; later changes come through the content handler set
    // above.
    copyContent();
}

// Takes over the caller's reference to the script and keeps it in scripts_, since removeScripts
// has to name the same object to the manager later.
void WebKitBridge::addScript(WebKitUserScript* script) {
    webkit_user_content_manager_add_script(manager_, script);
    scripts_.push_back(script);
}

void WebKitBridge::removeScripts() {
    for (auto* script : scripts_) {
        webkit_user_content_manager_remove_script(manager_, script);
        webkit_user_script_unref(script);
    }
    scripts_.clear();
}

// Brings the content manager in line with the model, at attachment and after each change. Scripts
// are removed and added afresh, while message handlers are compared by name, so that those that
// stay keep their registration and signal.
void WebKitBridge::copyContent() {
    auto webView = webView_.lock();
    if (!webView) return;
    const auto& controller = *webView->userContentController();
    // The scripts apply to documents loaded from now on, so copying them
    // all again changes nothing for the page already shown.
    // Only the scripts copied from the model go: the host's own stay.
    removeScripts();
    const auto names = controller.scriptMessageHandlerNames();
    addScript(newScript(listenerScript(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, bridgeScriptWorldName));
    // The relay goes in ahead of the model's scripts, so that those running at document start can
    // already find the handlers in the page's world.
    addScript(newScript(relayScript(names), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr));
    for (const auto& script : controller.userScripts()) {
        addScript(newScript(script.source,
                  script.forMainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                  injectionTimeOf(script.injectionTime), nullptr));
    }
    // Handlers the model no longer has go first, then new ones are added: with a and b registered
    // and b and c in the model, a is removed, b is left alone and c is connected.
    for (auto it = handlerSignals_.begin(); it != handlerSignals_.end();) {
        if (controller.hasScriptMessageHandler(it->first)) {
            ++it;
            continue;
        }
        webkit_user_content_manager_unregister_script_message_handler(manager_, it->first.c_str(),
                                                                      bridgeScriptWorldName);
        g_signal_handler_disconnect(manager_, it->second);
        it = handlerSignals_.erase(it);
    }
    for (const auto& name : names) {
        if (handlerSignals_.contains(name)) continue;
        const std::string signal = "script-message-received::" + name;
        // The closure owns the receiver and deletes it when the signal is disconnected.
        auto* receiver = new Receiver{weak_from_this(), name};
        const gulong id = g_signal_connect_data(
            manager_, signal.c_str(), G_CALLBACK(messageReceived), receiver,
            [](gpointer data, GClosure*) { delete static_cast<Receiver*>(data); }, GConnectFlags(0));
        // Registered only after the signal is connected, so that no message can arrive without a
        // receiver.
        webkit_user_content_manager_register_script_message_handler(manager_, name.c_str(), bridgeScriptWorldName);
        handlerSignals_.emplace(name, id);
    }
}

// Remembers the proxy only once the session has accepted it. After a refusal both the session and
// the credential that answerProxy offers stay as they were. An accepted list has at most one
// entry, so the first is the one in use.
platform::ErrorPtr WebKitBridge::useProxies(const std::vector<platform::ProxyConfigurationPtr>& configurations) {
    if (auto refused = applyProxyConfigurations(webkit_web_view_get_network_session(view_), configurations)) {
        return refused;
    }
    proxy_ = configurations.empty() ? nullptr : configurations.front();
    return nullptr;
}

// TRUE tells WebKit that the request is being answered, now or later; FALSE leaves it to the
// host's other handlers and WebKit's own default.
gboolean WebKitBridge::authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer self) {
    auto* bridge = static_cast<WebKitBridge*>(self);

    if (webkit_authentication_request_is_for_proxy(request)) return bridge->answerProxy(request);
    if (webkit_authentication_request_get_scheme(request) == WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED) {
        return bridge->answerClientCertificate(request);
    }
    return FALSE;
}

// Takes the request when a handler is set and answers it on a later pass of the main run loop,
// from the kept choice or from the chooser. Without a handler it declines.
bool WebKitBridge::answerClientCertificate(WebKitAuthenticationRequest* request) {
    if (!clientCertificateHandler_) return false;
    const char* hostName = webkit_authentication_request_get_host(request);
    const std::string host = hostName ? hostName : "";
    // A choice kept for the session answers the host's later connections
    // without asking again.
    if (auto chosen = chosenCertificates_.find(host); chosen != chosenCertificates_.end()) {
        // The answer comes after this call has returned, so the request and the certificate each
        // need a reference of their own until then.
        g_object_ref(request);
        GTlsCertificate* certificate = G_TLS_CERTIFICATE(g_object_ref(chosen->second));
        platform::RunLoop::main().post([request, certificate] {
            answerCertificateRequest(request, certificate);
            g_object_unref(certificate);
            g_object_unref(request);
        });
        return true;
    }
    // Connections opened side by side ask side by side: the person chooses
    // once for the host, and every request waiting for it gets the choice.
    auto& waiting = waitingCertificateRequests_[host];
    waiting.push_back(WEBKIT_AUTHENTICATION_REQUEST(g_object_ref(request)));
    // Only the first request for a host posts the chooser; later ones just join the list. The
    // entry stays in the map while the chooser is open, so requests arriving meanwhile join as
    // well.
    if (waiting.size() > 1) return true;
    // The chooser is modal: it runs on the main run loop's next pass, not
    // inside WebKit's signal, and the requests wait for it.
    std::weak_ptr<WebKitBridge> weak = weak_from_this();
    // The handler is copied into the task, so the chooser can run to its end even if the bridge
    // goes in the meantime.
    platform::RunLoop::main().post([weak, handler = clientCertificateHandler_, host] {
        auto credential = handler->pickClientCertificateForHost(host, host, {});
        auto bridge = weak.lock();
        // A bridge that went has cancelled what was waiting.
        if (!bridge) return;
        auto found = bridge->waitingCertificateRequests_.find(host);
        if (found == bridge->waitingCertificateRequests_.end()) return;
        // The list is taken out of the map before any answer is given, so a request that arrives
        // from now on starts a new round.
        auto requests = std::move(found->second);
        bridge->waitingCertificateRequests_.erase(found);
        // No choice, or an identity that gives no usable certificate, leaves this null, and every
        // waiting request is then cancelled.
        GTlsCertificate* certificate = credential ? tlsCertificateOf(*credential) : nullptr;
        if (certificate && credential->persistence() != platform::URLCredentialPersistence::none) {
            // The map takes over the only reference here. The answers below merely use the
            // certificate, and the destructor releases it.
            bridge->chosenCertificates_[host] = certificate;
        }
        for (auto* waitingRequest : requests) {
            answerCertificateRequest(waitingRequest, certificate);
            g_object_unref(waitingRequest);
        }
        // A certificate that was not kept is released once all have been answered. With
        // persistence none, three waiting requests share one choice, and the host's next
        // connection asks again.
        if (certificate && !bridge->chosenCertificates_.contains(host)) g_object_unref(certificate);
    });
    return true;
}

void WebKitBridge::answerCertificateRequest(WebKitAuthenticationRequest* request, GTlsCertificate* certificate) {
    if (!certificate) {
        webkit_authentication_request_cancel(request);
        return;
    }
    // WebKit is told to keep nothing; a choice meant to last is held in chosenCertificates_
    // instead.
    WebKitCredential* answer = webkit_credential_new_for_certificate(certificate, WEBKIT_CREDENTIAL_PERSISTENCE_NONE);
    webkit_authentication_request_authenticate(request, answer);
    webkit_credential_free(answer);
}

bool WebKitBridge::answerProxy(WebKitAuthenticationRequest* request) {
    // Only the proxy in use gets its credential, and only once: a proxy that
    // asks again refused it, and asking the person is the host's business.
    if (!proxy_ || !proxy_->credential()) return false;
    const char* host = webkit_authentication_request_get_host(request);
    // Host and port must both match: with the proxy set to port 3128, a request naming the same
    // host on port 8080 gets no credential.
    if (!host || proxy_->endpoint().host() != host ||
        proxy_->endpoint().port().value() != webkit_authentication_request_get_port(request)) {
        return false;
    }
    if (webkit_authentication_request_is_retry(request)) {
        webkit_authentication_request_cancel(request);
        return true;
    }
    WebKitCredential* credential =
        webkit_credential_new(proxy_->credential()->username.c_str(), proxy_->credential()->password.c_str(),
                              WEBKIT_CREDENTIAL_PERSISTENCE_NONE);
    webkit_authentication_request_authenticate(request, credential);
    webkit_credential_free(credential);
    return true;
}

void WebKitBridge::messageReceived(WebKitUserContentManager*, JSCValue* value, gpointer data) {
    auto* receiver = static_cast<Receiver*>(data);
    // The locked pointer also keeps the bridge alive while the message is delivered, even if the
    // page's handler lets the wrapper go.
    if (auto bridge = receiver->bridge.lock()) bridge->received(receiver->name, value);
}

std::optional<platform::SecurityOrigin> WebKitBridge::mainFrameOrigin() const {
    return originOf(webkit_web_view_get_uri(view_));
}

// Takes the listener's object with its origin and body, checks the origin against the view's
// present address and delivers the body to the model. Values that are not objects are dropped, as
// is everything once the wrapper is gone.
void WebKitBridge::received(const std::string& name, JSCValue* value) {
    auto webView = webView_.lock();
    if (!webView || !value || !jsc_value_is_object(value)) return;
    // Only the bridge's listener posts here, and only from the top frame's
    // own window. The document's origin it states is its own world's, so a
    // page cannot forge it; a message from a document the view has already
    // left (its address now says another origin) is dropped, so that no
    // request is taken for the new page's.
    JSCValue* stated = jsc_value_object_get_property(value, "origin");
    // An origin that is not a string becomes null, which gives no origin below and so drops the
    // message.
    gchar* statedText = jsc_value_is_string(stated) ? jsc_value_to_string(stated) : nullptr;
    g_object_unref(stated);
    auto statedOrigin = originOf(statedText);
    g_free(statedText);
    auto origin = mainFrameOrigin();
    if (!origin || !statedOrigin || *origin != *statedOrigin) return;
    JSCValue* body = jsc_value_object_get_property(value, "body");
    // The frame is marked as the main one because the listener runs only in the top frame. A body
    // that is null, undefined or nested too deeply arrives as a message without a value.
    platform::ScriptMessage message{name, propertyListValueOf(body), {true, *origin}, webView};
    g_object_unref(body);
    webView->userContentController()->deliver(message);
}

// Runs the script in the page's own world and answers once WebKit has finished. The completion
// moves to the heap and the callback frees it. The callback uses nothing of the bridge, so it can
// still report the cancellation after the bridge is gone.
void WebKitBridge::evaluate(const std::string& script, platform::WebView::EvaluationCompletion completion) {
    auto* done = new platform::WebView::EvaluationCompletion(std::move(completion));
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, cancellable_,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<platform::WebView::EvaluationCompletion> completion(
                static_cast<platform::WebView::EvaluationCompletion*>(data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (!value) {
                // An exception thrown by the script is told apart from failures of the evaluation
                // itself, such as a cancellation.
                const bool thrown = error && error->domain == WEBKIT_JAVASCRIPT_ERROR;
                (*completion)(std::nullopt, errorFrom(error, thrown ? javaScriptExceptionOccurred
                                                                    : javaScriptEvaluationFailed));
                g_clear_error(&error);
                return;
            }
            bool convertible = true;
            // A script that ends in null or undefined succeeds without a value; only excessive
            // depth becomes an error.
            auto converted = propertyListValueOf(value, &convertible);
            g_object_unref(value);
            if (!convertible) {
                (*completion)(std::nullopt, platform::Error::make(webViewErrorDomain, javaScriptResultTypeIsUnsupported,
                                                                  "The result cannot be converted: it is nested too "
                                                                  "deeply or refers to itself."));
                return;
            }
            (*completion)(std::move(converted), nullptr);
        },
        done);
}

// Takes the visible part of the view and cuts it to the rectangle, if one is given, in imageOf.
// The request carries the completion and the rectangle to WebKit's callback, which frees it.
void WebKitBridge::snapshot(const platform::SnapshotConfiguration& configuration,
                            platform::WebView::SnapshotCompletion completion) {
    struct Request {
        platform::WebView::SnapshotCompletion completion;
        std::optional<platform::Rect> rect;
    };
    if (configuration.rect && (configuration.rect->size.width <= 0 || configuration.rect->size.height <= 0)) {
        // Posted rather than called directly, so the completion does not run before snapshot has
        // returned.
        platform::RunLoop::main().post([completion = std::move(completion)] {
            completion(nullptr, platform::Error::make(webViewErrorDomain, snapshotFailed, "The rectangle is empty."));
        });
        return;
    }
    auto* request = new Request{std::move(completion), configuration.rect};
    webkit_web_view_get_snapshot(
        view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, cancellable_,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Request> request(static_cast<Request*>(data));
            GError* error = nullptr;
            GdkTexture* texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (!texture) {
                request->completion(nullptr, errorFrom(error, snapshotFailed));
                g_clear_error(&error);
                return;
            }
            // The widget's width in points against the texture's in pixels.
            const int points = gtk_widget_get_width(GTK_WIDGET(source));
            // A texture 800 pixels wide over a widget of 400 points gives a scale of 2. A widget
            // without a width counts as scale 1.
            const double scale =
                points > 0 ? static_cast<double>(gdk_texture_get_width(texture)) / points : 1.0;
            // An empty texture would give scale 0, by which imageOf would divide, so 1 stands in
            // for it.
            auto image = imageOf(texture, scale > 0 ? scale : 1.0, request->rect);
            g_object_unref(texture);
            request->completion(image, image ? nullptr : errorFrom(nullptr, snapshotFailed));
        },
        request);
}

}  // namespace orvex::gtk::detail
