// The SDK's web view on a real WebKit view: user scripts reach the page as
// the model says, messages from the top frame reach the model's handlers
// with the origin WebKit knows and never from a child frame, evaluations
// come back converted through the model's main run loop.

#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>
#include <OrvexSDKKit/platform/web/ScriptMessageHandler.h>
#include <OrvexSDKKit/platform/web/UserContentController.h>

#include "gtk/web/WebKitPage.h"

#include <OrvexSDKKit/platform/graphics/Bitmap.h>

namespace {

using platform::PropertyListValue;

// Keeps a copy of the messages in order of arrival, so a test can look at them after the page has
// finished.
class RecordingHandler : public platform::ScriptMessageHandler {
public:
    void userContentControllerDidReceiveScriptMessage(platform::UserContentController&,
                                                      const platform::ScriptMessage& message) override {
        messages.push_back(message);
    }
    std::vector<platform::ScriptMessage> messages;
};

class WebKitBridge : public webtest::WebKitPage {
protected:
    void SetUp() override {
        webtest::WebKitPage::SetUp();
        // Registered before a test loads its page, so the page's scripts find the "probe" handler
        // from the start.
        webView->userContentController()->addScriptMessageHandler(handler, "probe");
    }
    // Loads a page and waits until it says it is done (its title "PASS...").
    void run(const std::string& path, const std::string& html) {
        server->serve(path, "text/html", html);
        load(path);
        // A failed assertion in a helper leaves the helper alone; the calling test goes on and its
        // own checks run as well.
        ASSERT_EQ(waitForOutcome(30), "PASS");
        // Messages already posted have had their time to arrive.
        orvex::gtk::runUntil([] { return false; }, 0.3);
    }
    // Joins the bodies with " | " for failure messages, so a mismatch shows all that arrived.
    std::string bodies() const {
        std::string text;
        for (const auto& message : handler->messages) {
            text += (text.empty() ? "" : " | ") + platform::describeScriptMessageBody(message.body);
        }
        return text;
    }
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

TEST_F(WebKitBridge, AMessageFromTheTopFrameArrivesWithItsBodyAndTheViewsOwnOrigin) {
    run("/post.html",
        "<!doctype html><script>"
        "window.webkit.messageHandlers.probe.postMessage({a: 1, b: 'x', c: [1, 2.5, true], d: null});"
        "window.webkit.messageHandlers.probe.postMessage(null);"
        "document.title = 'PASS';</script>");
    // Must stop the test on a mismatch, because both messages are indexed below.
    ASSERT_EQ(handler->messages.size(), 2u) << bodies();
    const auto& message = handler->messages[0];
    EXPECT_EQ(message.name, "probe");
    EXPECT_TRUE(message.frameInfo.isMainFrame);
    // The origin includes the test server's port, which the page does not send in its message.
    EXPECT_EQ(message.frameInfo.securityOrigin,
              (platform::SecurityOrigin{"https", "localhost", static_cast<std::uint16_t>(server->port())}));
    // The message refers to its view weakly, so it has to be locked before the comparison.
    EXPECT_EQ(message.webView.lock(), webView);
    // The conversion drops the null member d, turns true into 1 and puts strings inside a
    // container in quotes.
    EXPECT_EQ(platform::describeScriptMessageBody(message.body), "{a = 1; b = \"x\"; c = (1, 2.5, 1)}");
    // A null posted on its own still arrives as a message, but with an empty body.
    EXPECT_FALSE(handler->messages[1].body);
}

// No child frame, of the page's origin or another, reaches a handler:
// neither through the handler objects (they have none), nor by posting to
// the top window what the relay posts, nor by stating another origin. A
// page that replaces postMessage or the handler objects only loses its own
// messages. The top frame's own post still arrives, with the real origin.
TEST_F(WebKitBridge, ChildFramesAndForgeriesReachNoHandler) {
    // The frame notes what it sees of the handler object, tries the relay's message format and
    // then the top window's handler. Its bodies carry its own origin, which lets the checks tell
    // the frames apart. The report goes out last, so the top page hears of a frame after both
    // attempts were made. The catches matter for the frame of the other origin, where reaching
    // into the top window throws.
    const std::string frame =
        "<!doctype html><script>"
        "var seen = [];"
        "seen.push(typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.probe));"
        "try { top.postMessage({__orvexScriptMessage__: 'probe', body: 'forged by ' + location.origin}, '*'); }"
        " catch (e) { seen.push(e.name); }"
        "try { top.webkit.messageHandlers.probe.postMessage('through the parent ' + location.origin); }"
        " catch (e) { seen.push(e.name); }"
        "top.postMessage({report: location.origin + ' ' + seen.join(',')}, '*');"
        "</script>";
    server->serve("/frame.html", "text/html", frame);
    // finish() runs once both frames have reported. It posts a message that claims a false origin,
    // then the genuine one, then replaces postMessage and the handler objects and posts again
    // through the replacement. The title changes last, so run() cannot return before all of these
    // steps were taken.
    run("/hostile.html",
        "<!doctype html><script>"
        "var reports = [];"
        "window.addEventListener('message', function (event) {"
        "  if (!event.data || !event.data.report) return;"
        "  reports.push(event.data.report);"
        "  if (reports.length === 2) finish();"
        "});"
        "function finish() {"
        "  window.postMessage({__orvexScriptMessage__: 'probe', body: 'forged origin', origin: 'https://bank.example'},"
        "                     '*');"
        "  window.webkit.messageHandlers.probe.postMessage('from the top frame');"
        "  window.postMessage = function () {};"
        "  window.webkit = {messageHandlers: {probe: {postMessage: function () {}}}};"
        "  window.webkit.messageHandlers.probe.postMessage('after the page replaced them');"
        "  document.title = 'PASS';"
        "}"
        "</script><iframe src='/frame.html'></iframe><iframe src='" +
            otherOrigin() + "/frame.html'></iframe>");
    // The same-origin frame can reach the top window's objects: what it
    // posts through them is the page's own post, from the page's origin.
    std::vector<std::string> texts;
    // Whatever arrived must count as the top frame's, with localhost as its host; this is also
    // what catches the claimed origin, should that message get through.
    for (const auto& message : handler->messages) {
        texts.push_back(platform::describeScriptMessageBody(message.body));
        EXPECT_TRUE(message.frameInfo.isMainFrame);
        EXPECT_EQ(message.frameInfo.securityOrigin.host, "localhost") << texts.back();
    }
    // A string that is the whole body is described without quotes, so the text can be compared
    // directly.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "from the top frame"), texts.end()) << bodies();
    for (const auto& text : texts) {
        EXPECT_EQ(text.find("forged by"), std::string::npos) << bodies();
        EXPECT_EQ(text.find("127.0.0.1"), std::string::npos) << bodies();
        EXPECT_NE(text, "after the page replaced them") << bodies();
    }
}

// The two scripts leave marks on the root element that tell when and where they ran. The final
// flag is true for the start script, which must stay out of child frames, and false for the end
// script, which must run in them too.
TEST_F(WebKitBridge, UserScriptsRunWhereAndWhenTheModelSays) {
    auto& controller = *webView->userContentController();
    // At document start the state is still "loading"; a script injected late would record
    // something else.
    controller.addUserScript({"document.documentElement.dataset.start = document.readyState;",
                              platform::UserScriptInjectionTime::atDocumentStart, true});
    // At document end the body has been parsed, so its presence shows that the script did not run
    // too early.
    controller.addUserScript({"document.documentElement.dataset.end = document.body ? 'body' : 'none';",
                              platform::UserScriptInjectionTime::atDocumentEnd, false});
    server->serve("/child.html", "text/html", "<!doctype html><body>child</body>");
    server->serve("/scripts.html", "text/html", "<!doctype html><body><iframe src='/child.html'></iframe></body>");
    load("/scripts.html");
    auto top = evaluate("[document.documentElement.dataset.start, document.documentElement.dataset.end].join()");
    ASSERT_TRUE(top && top->string());
    EXPECT_EQ(*top->string(), "loading,body");
    // The child is of the same origin, so its document can be read from the top. String() is
    // needed because join() turns undefined into an empty text: the result would be ",body"
    // instead of "undefined,body".
    auto child = evaluate(
        "var d = frames[0].document.documentElement.dataset; [String(d.start), String(d.end)].join()");
    ASSERT_TRUE(child && child->string());
    EXPECT_EQ(*child->string(), "undefined,body");
    // Removing the scripts leaves the next document without them.
    controller.removeAllUserScripts();
    // The marks sit on the old document, so a fresh load is needed to see that the scripts are
    // gone.
    load("/scripts.html");
    auto after = evaluate("String(document.documentElement.dataset.start)");
    ASSERT_TRUE(after && after->string());
    EXPECT_EQ(*after->string(), "undefined");
}

// Removes the handler before the page loads, then tries both routes to it, the handler object and
// the relay's message format.
TEST_F(WebKitBridge, AHandlerRemovedReceivesNothingMore) {
    webView->userContentController()->removeScriptMessageHandler("probe");
    // The page tests for the objects before using them. An exception there would stop the script
    // before it sets the title, and run() would fail for the wrong reason.
    run("/removed.html",
        "<!doctype html><script>"
        "var handlers = window.webkit && window.webkit.messageHandlers;"
        "if (handlers && handlers.probe) handlers.probe.postMessage('still there');"
        "window.postMessage({__orvexScriptMessage__: 'probe', body: 'relayed'}, '*');"
        "document.title = 'PASS';</script>");
    EXPECT_TRUE(handler->messages.empty()) << bodies();
}

// One script and the text its converted result should give.
struct EvaluationCase {
    const char* name;
    const char* script;
    const char* described;  // the value as a log shows it, or "<null>"
};

void PrintTo(const EvaluationCase& testCase, std::ostream* out) { *out << testCase.name; }

class WebKitEvaluation : public webtest::WebKitPage, public ::testing::WithParamInterface<EvaluationCase> {};

// Calls the view directly rather than through the fixture's helper, because the moment at which
// the completion runs is part of what is tested.
TEST_P(WebKitEvaluation, TheValueComesBackConvertedAfterTheCall) {
    server->serve("/blank.html", "text/html", "<!doctype html><title>blank</title>");
    load("/blank.html");
    bool done = false;
    std::optional<PropertyListValue> value;
    platform::ErrorPtr error;
    // The captures are references to this test's locals, which the wait below keeps alive until
    // the completion has run.
    webView->evaluateJavaScript(GetParam().script, [&](std::optional<PropertyListValue> v, platform::ErrorPtr e) {
        done = true;
        value = std::move(v);
        error = std::move(e);
    });
    // The call must return first and deliver its result from the run loop, so callers can finish
    // their own setup before the completion runs.
    EXPECT_FALSE(done) << "the completion ran inside the call";
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return done; }, 30));
    EXPECT_FALSE(error) << error->localizedDescription();
    // An absent value is described as "<null>", which is how the undefined case is told from a
    // real result.
    EXPECT_EQ(platform::describeScriptMessageBody(value), GetParam().described);
}

// The rows fix the conversion rules: true becomes 1, a null member disappears from its object, a
// string is quoted inside a container but not on its own, and text outside ASCII survives the
// trip.
INSTANTIATE_TEST_SUITE_P(Values, WebKitEvaluation,
                         ::testing::Values(EvaluationCase{"Number", "1 + 2", "3"},
                                           EvaluationCase{"Fraction", "1 / 4", "0.25"},
                                           EvaluationCase{"Text", "'Zoë'", "Zoë"},
                                           EvaluationCase{"Boolean", "true", "1"},
                                           EvaluationCase{"Object", "({a: [1, 'b'], n: null})", "{a = (1, \"b\")}"},
                                           EvaluationCase{"Undefined", "undefined", "<null>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A thrown exception has to surface as an error with no value, under the view's own error domain.
TEST_F(WebKitBridge, AScriptThatThrowsCompletesWithThePagesException) {
    server->serve("/blank.html", "text/html", "<!doctype html><title>blank</title>");
    load("/blank.html");
    platform::ErrorPtr error;
    auto value = evaluate("throw new Error('boom')", &error);
    EXPECT_FALSE(value);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), orvex::gtk::webViewErrorDomain);
    EXPECT_EQ(error->code(), orvex::gtk::javaScriptExceptionOccurred);
    // Searches for the page's text instead of comparing the whole description, so wording around
    // it may vary.
    EXPECT_NE(error->localizedDescription().find("boom"), std::string::npos) << error->localizedDescription();
}

TEST_F(WebKitBridge, AValueTheModelCannotHoldCompletesWithAnError) {
    server->serve("/blank.html", "text/html", "<!doctype html><title>blank</title>");
    load("/blank.html");
    platform::ErrorPtr error;
    // The object contains itself, so copying it member by member would never end; the conversion
    // has to notice this and report an unsupported type.
    EXPECT_FALSE(evaluate("var o = {}; o.self = o; o", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), orvex::gtk::javaScriptResultTypeIsUnsupported);
}

// Compares the shared pointers themselves, so a second wrapper around the same view would fail
// even if it behaved alike.
TEST_F(WebKitBridge, AViewWrappedAgainAnswersTheSameWrapper) {
    EXPECT_EQ(orvex::gtk::wrapWebKitWebView(view), webView);
}

}  // namespace

namespace {

// A case without a rectangle asks for the whole view.
struct SnapshotCase {
    const char* name;
    std::optional<platform::Rect> rect;
    platform::Pixel middle;  // the picture's middle pixel
};

void PrintTo(const SnapshotCase& testCase, std::ostream* out) { *out << testCase.name; }

class WebKitSnapshot : public webtest::WebKitPage, public ::testing::WithParamInterface<SnapshotCase> {};

// The page's picture comes back as the model's image, of the view's size or
// the rectangle's, with the page's own pixels, after the call.
TEST_P(WebKitSnapshot, ThePicturesPixelsAreThePages) {
    // The page is plain green with one red box of 50 by 40 at (10, 20). The margin is zero, so the
    // box's page coordinates are also the view's.
    server->serve("/green.html", "text/html",
                  "<!doctype html><style>html, body { margin: 0; height: 100%; background: rgb(10, 200, 30); }"
                  "</style><title>green</title>"
                  "<div style='position: absolute; left: 10px; top: 20px; width: 50px; height: 40px;"
                  " background: rgb(220, 0, 0)'></div>");
    load("/green.html");
    // The first frame is drawn after the load finishes.
    orvex::gtk::runUntil([] { return false; }, 0.5);
    bool done = false;
    platform::ImagePtr image;
    platform::ErrorPtr error;
    webView->takeSnapshot({GetParam().rect}, [&](platform::ImagePtr i, platform::ErrorPtr e) {
        done = true;
        image = std::move(i);
        error = std::move(e);
    });
    // As with evaluations, the result must not arrive before the call has returned.
    EXPECT_FALSE(done) << "the completion ran inside the call";
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return done; }, 30));
    ASSERT_TRUE(image) << (error ? error->localizedDescription() : "no image and no error");
    // The whole view is expected in the widget's current size, whatever the window gave it,
    // instead of a fixed number.
    const platform::Size expected = GetParam().rect ? GetParam().rect->size
                                                    : platform::Size{double(gtk_widget_get_width(GTK_WIDGET(view))),
                                                                     double(gtk_widget_get_height(GTK_WIDGET(view)))};
    EXPECT_EQ(image->size().width, expected.width);
    EXPECT_EQ(image->size().height, expected.height);
    auto bitmap = image->cgImage();
    ASSERT_TRUE(bitmap);
    // The middle is taken from the bitmap's own dimensions, so the check does not depend on how
    // many pixels stand for one unit of the image's size.
    const auto pixel = bitmap->pixelAt(bitmap->width() / 2, bitmap->height() / 2);
    EXPECT_EQ(pixel, GetParam().middle);
}

// The rectangle covers exactly the red box: its middle, 25 by 20 units in, lies at (35, 40) on the
// page and must be red. The whole view's middle lies in the green background.
INSTANTIATE_TEST_SUITE_P(Regions, WebKitSnapshot,
                         ::testing::Values(SnapshotCase{"WholeView", std::nullopt, {10, 200, 30, 255}},
                                           SnapshotCase{
                                               "Rectangle", platform::Rect{{10, 20}, {50, 40}}, {220, 0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebKitBridge, AnEmptyRectangleGivesAnErrorAfterTheCall) {
    bool done = false;
    platform::ErrorPtr error;
    // A width of 0 with a height of 10 makes the area empty, although one side is valid.
    webView->takeSnapshot({platform::Rect{{0, 0}, {0, 10}}}, [&](platform::ImagePtr, platform::ErrorPtr e) {
        done = true;
        error = std::move(e);
    });
    // The error too must wait for the run loop, even though the rectangle could be judged at once.
    EXPECT_FALSE(done);
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return done; }, 5));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), orvex::gtk::snapshotFailed);
}

}  // namespace

namespace {

// Its own fixture, so that no message handler is registered and scripts are the one thing added to
// the view.
class WebKitHostScripts : public webtest::WebKitPage {};

// The host's own scripts in the view stay when the model's change and when
// the wrapper goes; the model's go with the wrapper.
TEST_F(WebKitHostScripts, StayWhileTheModelsComeAndGo) {
    // Added through WebKit's own interface and not through the model, as an application that owns
    // the view would do.
    WebKitUserScript* own = webkit_user_script_new("document.documentElement.dataset.host = 'yes';",
                                                   WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), own);
    // The manager holds its own reference after the add, so this gives up the one from the
    // constructor.
    webkit_user_script_unref(own);
    webView->userContentController()->addUserScript({"document.documentElement.dataset.model = 'yes';"});
    server->serve("/blank.html", "text/html", "<!doctype html><title>blank</title>");
    load("/blank.html");
    auto both = evaluate("[document.documentElement.dataset.host, document.documentElement.dataset.model].join()");
    ASSERT_TRUE(both && both->string());
    // Shows that both scripts ran at first; without this, a missing model mark later would prove
    // nothing.
    EXPECT_EQ(*both->string(), "yes,yes");

    // Drops the fixture's reference so that the wrapper can go before the next load, which then
    // runs without it.
    webView.reset();
    load("/blank.html?again");
    // Evaluation needs a wrapper again. It is made after the load, so it has no part in which
    // scripts that document received.
    webView = orvex::gtk::wrapWebKitWebView(view);
    auto after = evaluate(
        "[document.documentElement.dataset.host, String(document.documentElement.dataset.model)].join()");
    ASSERT_TRUE(after && after->string());
    // The host's script still ran in the new document, while the model's left with the first
    // wrapper.
    EXPECT_EQ(*after->string(), "yes,undefined");
}

}  // namespace
