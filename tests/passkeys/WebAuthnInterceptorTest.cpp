// The interceptor script in a real browser engine: Debian's headless Chromium
// loads a local page that installs a stand-in for the host's message
// handlers, then the shipped script, then runs the WebAuthn calls of each
// case. The page writes what it saw into the document, which the test reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/values/Base64.h>

#include <OrvexSDKKit/testing/HeadlessChromium.h>
#include <OrvexSDKKit/testing/LocalWebServer.h>

namespace {

using nlohmann::json;

// Found through the framework bundle, so the tests run the same file the framework loads; a
// missing resource stops the test with a clear error instead of a page without the script.
std::string interceptorScript() {
    auto path = platform::Bundle::framework()->pathForResource("WebAuthnInterceptor", "js");
    if (!path) throw std::runtime_error("the framework bundle has no WebAuthnInterceptor.js");
    std::ifstream file(*path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host side as the page sees it: every post is kept in order, as
// [handler name, body].
constexpr const char* kHandlerStandIn = R"(
window.__posts = [];
window.webkit = { messageHandlers: {} };
["__webauthn_create__", "__webauthn_get__", "__webauthn_console__"].forEach(function (name) {
  window.webkit.messageHandlers[name] = { postMessage: function (body) { __posts.push([name, body]); } };
});
function answer(json) {
  var bytes = new TextEncoder().encode(JSON.stringify(json)), binary = "";
  bytes.forEach(function (b) { binary += String.fromCharCode(b); });
  return btoa(binary);
}
function bytesOf(buffer) { return Array.from(new Uint8Array(buffer)); }
function outcome(promise) {
  return promise.then(function (value) { return { resolved: value }; },
                      function (error) { return { rejected: error.name, message: error.message }; });
}
)";

// Runs the page whose scenario is `scenario`, an async function body that
// returns what the test checks; gives that value back with the posts.
json runScenario(const std::string& scenario) {
    // The server is local to the call and must outlive the browser run, since Chromium fetches
    // both the page and the script from it.
    testkit::LocalWebServer server;
    server.serve("/interceptor.js", "text/javascript", interceptorScript());
    server.serve("/", "text/html",
                 "<!doctype html><html><head><meta charset=\"utf-8\"><script>" + std::string(kHandlerStandIn) +
                     "</script><script src=\"/interceptor.js\"></script></head><body><pre id=\"out\">pending</pre>"
                     "<script>(async function () {\n" +
                     scenario +
                     "\n})().then(function (result) { return { result: result, posts: __posts }; },"
                     " function (error) { return { failure: String(error), posts: __posts }; })"
                     ".then(function (report) { document.getElementById('out').textContent = answer(report); });"
                     "</script></body></html>");
    std::string document = testkit::dumpDocumentWithChromium(server.url("/"));
    auto start = document.find("<pre id=\"out\">");
    // If the opening tag is missing, start is npos and this search finds nothing either, so the
    // single check below covers both.
    auto end = document.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("no report in the page");
    start += std::string("<pre id=\"out\">").size();
    // The page writes its report as Base64, which has no characters that HTML escapes, so the text
    // can be cut out of the dumped document as it stands.
    auto base64 = document.substr(start, end - start);
    auto bytes = platform::base64Decode(base64);
    // A page that never reported still holds "pending". Its 7 characters are no valid Base64,
    // whose length is a multiple of four, so decoding fails and the text ends up in the message.
    if (!bytes) throw std::runtime_error("the page did not finish: " + base64);
    auto report = json::parse(bytes->toString());
    // Added on this side from the server's own address, so a test can compare it with the origin
    // the script posted.
    report["origin"] = server.origin();
    return report;
}

// A posted request as the host decodes it: strict Base64, then UTF-8 JSON.
json decodeRequest(const json& post) {
    // Index 0 is the handler's name and index 1 the body; a body that is not a string makes get
    // throw, which fails the test.
    auto bytes = platform::base64Decode(post.at(1).get<std::string>());
    if (!bytes) throw std::runtime_error("the posted body is not strict Base64");
    return json::parse(bytes->toString());
}

// The bytes are picked for the places where base64url differs from Base64: 250, 251 ends in "-vs"
// where Base64 has "+vs=", and 255, 254 gives "__4" instead of "//4=". The challenge is a typed
// array and the user id a bare ArrayBuffer, so both forms of byte input are covered. The accented
// letters and the emoji need real UTF-8, as btoa alone takes only Latin-1.
constexpr const char* kCreateOptions = R"(
  var options = { publicKey: {
    challenge: new Uint8Array([1, 2, 3, 250, 251]),
    rp: { id: "127.0.0.1", name: "Zoë's Café" },
    user: { id: new Uint8Array([9, 8, 7]).buffer, name: "zoe", displayName: "Zoë 🎉" },
    pubKeyCredParams: [{ type: "public-key", alg: -7 }],
    excludeCredentials: [{ type: "public-key", id: new Uint8Array([255, 254]), transports: ["usb"] }],
    authenticatorSelection: { residentKey: "preferred", userVerification: "required" },
    timeout: 60000
  } };
)";

// The callback is called in the same turn as create, before anything is awaited. The script must
// therefore have its pending request in place by the time create returns, or the answer would be
// dropped and the page would never finish.
TEST(WebAuthnInterceptor, ARegistrationIsPostedAsBase64JSONAndTheCallbackResolvesWithACredential) {
    auto report = runScenario(std::string(kCreateOptions) + R"(
  var pending = navigator.credentials.create(options);
  __webauthn_callback__(answer({ id: "AQI", rawId: "AQI", type: "public-key", authenticatorAttachment: "cross-platform",
    response: { clientDataJSON: "eyJhIjoxfQ", attestationObject: "o2Nm", transports: ["usb"] },
    clientExtensionResults: { credProps: { rk: true } } }));
  var credential = await pending;
  return { isCredential: credential instanceof PublicKeyCredential, id: credential.id, rawId: bytesOf(credential.rawId),
           clientData: new TextDecoder().decode(credential.response.clientDataJSON),
           attestation: bytesOf(credential.response.attestationObject),
           transports: credential.response.getTransports(), extensions: credential.getClientExtensionResults(),
           json: credential.toJSON() };
)");
    // A scenario that threw reports failure and has no result. Reading a missing key of a
    // non-const json quietly inserts null, so the test stops here and prints the whole report.
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    ASSERT_EQ(report["posts"].size(), 1u);
    EXPECT_EQ(report["posts"][0][0], "__webauthn_create__");
    auto request = decodeRequest(report["posts"][0]);
    EXPECT_EQ(request["origin"], report["origin"]);
    const auto& options = request["request"];
    // Bytes 1, 2, 3 give "AQID", and 250, 251 give "-vs" with the padding left off.
    EXPECT_EQ(options["challenge"], "AQID-vs");
    EXPECT_EQ(options["user"]["id"], "CQgH");
    EXPECT_EQ(options["user"]["displayName"], "Zoë 🎉");
    EXPECT_EQ(options["rp"]["name"], "Zoë's Café");
    EXPECT_EQ(options["excludeCredentials"][0]["id"], "__4");
    EXPECT_EQ(options["excludeCredentials"][0]["transports"], json::array({"usb"}));
    EXPECT_EQ(options["pubKeyCredParams"][0]["alg"], -7);
    EXPECT_EQ(options["timeout"], 60000);

    const auto& result = report["result"];
    // Pages test their credentials with instanceof, so a plain object with the same fields would
    // not be enough.
    EXPECT_EQ(result["isCredential"], true);
    EXPECT_EQ(result["id"], "AQI");
    // On the way back the text becomes buffers again: "AQI" is the bytes 1 and 2, and "o2Nm" below
    // is 0xa3, 0x63, 0x66.
    EXPECT_EQ(result["rawId"], json::array({1, 2}));
    EXPECT_EQ(result["clientData"], "{\"a\":1}");
    EXPECT_EQ(result["attestation"], json::array({0xa3, 0x63, 0x66}));
    EXPECT_EQ(result["transports"], json::array({"usb"}));
    EXPECT_EQ(result["extensions"]["credProps"]["rk"], true);
    // toJSON keeps the base64url text, while the properties of the same credential hold buffers.
    EXPECT_EQ(result["json"]["response"]["attestationObject"], "o2Nm");
}

// The client data here, "e30", is just {} and names no challenge; such an answer still settles the
// one request that is waiting.
TEST(WebAuthnInterceptor, AnAuthenticationResolvesWithItsAssertionParts) {
    auto report = runScenario(R"(
  var pending = navigator.credentials.get({ publicKey: { challenge: new Uint8Array([0]), rpId: "127.0.0.1",
    allowCredentials: [{ type: "public-key", id: new Uint8Array([1, 2, 3, 4]) }], userVerification: "preferred" } });
  __webauthn_callback__(answer({ id: "AQIDBA", rawId: "AQIDBA", type: "public-key",
    response: { clientDataJSON: "e30", authenticatorData: "AAEC", signature: "MEQ", userHandle: "dXNlcg" } }));
  var credential = await pending;
  return { authenticatorData: bytesOf(credential.response.authenticatorData),
           signature: bytesOf(credential.response.signature),
           userHandle: new TextDecoder().decode(credential.response.userHandle) };
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    ASSERT_EQ(report["posts"].size(), 1u);
    EXPECT_EQ(report["posts"][0][0], "__webauthn_get__");
    auto request = decodeRequest(report["posts"][0]);
    // A single zero byte becomes "AA": it must be neither lost as a falsy value nor padded.
    EXPECT_EQ(request["request"]["challenge"], "AA");
    EXPECT_EQ(request["request"]["allowCredentials"][0]["id"], "AQIDBA");
    EXPECT_EQ(request["request"]["rpId"], "127.0.0.1");
    EXPECT_EQ(report["result"]["authenticatorData"], json::array({0, 1, 2}));
    // "MEQ" has three characters and stands for two bytes, so the script has to decode text whose
    // length is not a multiple of four.
    EXPECT_EQ(report["result"]["signature"], json::array({0x30, 0x44}));
    EXPECT_EQ(report["result"]["userHandle"], "user");
}

TEST(WebAuthnInterceptor, ACreateWithPRFAndLargeBlobPostsTheirJSONFormsAndReadsTheirResults) {
    // The shared options are a variable of the same function body, so the scenario can add its
    // extensions before create reads them.
    auto report = runScenario(std::string(kCreateOptions) + R"(
  options.publicKey.extensions = { prf: { eval: { first: new Uint8Array([1, 2, 3]) } },
                                   largeBlob: { support: "required" } };
  var pending = navigator.credentials.create(options);
  __webauthn_callback__(answer({ id: "AQI", rawId: "AQI", type: "public-key",
    response: { clientDataJSON: "e30", attestationObject: "o2Nm", transports: ["usb"] },
    clientExtensionResults: { largeBlob: { supported: true }, prf: { enabled: true } } }));
  var credential = await pending;
  return credential.getClientExtensionResults();
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    auto request = decodeRequest(report["posts"][0]);
    // The whole object is compared, so an input that is lost, renamed or added fails the test.
    // Bytes turn into text, while "required" passes through unchanged.
    EXPECT_EQ(request["request"]["extensions"],
              json({{"prf", {{"eval", {{"first", "AQID"}}}}}, {"largeBlob", {{"support", "required"}}}}));
    // Results without byte values come back just as the host sent them; the order of the members
    // does not matter to the comparison.
    EXPECT_EQ(report["result"], json({{"largeBlob", {{"supported", true}}}, {"prf", {{"enabled", true}}}}));
}

TEST(WebAuthnInterceptor, ExtensionInputsTravelAsTextAndByteResultsComeBackAsBuffers) {
    // One prf input is a typed array and the other its bare buffer, and both must arrive as text.
    // The results mix byte fields at different depths, so the script has to know which fields to
    // decode.
    auto report = runScenario(R"(
  var pending = navigator.credentials.get({ publicKey: { challenge: new Uint8Array([0]),
    allowCredentials: [{ type: "public-key", id: new Uint8Array([1, 2, 3, 4]) }],
    extensions: { prf: { eval: { first: new Uint8Array([1, 2]), second: new Uint8Array([3]).buffer } },
                  largeBlob: { read: true }, getCredBlob: true } } });
  var results = { prf: { results: { first: "AAEC", second: "_w" } }, largeBlob: { blob: "YmxvYg" },
                  getCredBlob: "" };
  __webauthn_callback__(answer({ id: "AQIDBA", rawId: "AQIDBA", type: "public-key",
    response: { clientDataJSON: "e30", authenticatorData: "AAEC", signature: "MEQ" },
    clientExtensionResults: results }));
  var credential = await pending;
  var extensions = credential.getClientExtensionResults();
  return { first: bytesOf(extensions.prf.results.first), second: bytesOf(extensions.prf.results.second),
           blob: new TextDecoder().decode(extensions.largeBlob.blob), credBlob: bytesOf(extensions.getCredBlob),
           isBuffer: extensions.prf.results.first instanceof ArrayBuffer,
           json: credential.toJSON().clientExtensionResults };
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    auto request = decodeRequest(report["posts"][0]);
    // [1, 2] becomes "AQI" and [3] becomes "Aw"; the two booleans must stay booleans.
    EXPECT_EQ(request["request"]["extensions"], json({{"prf", {{"eval", {{"first", "AQI"}, {"second", "Aw"}}}}},
                                                      {"largeBlob", {{"read", true}}},
                                                      {"getCredBlob", true}}));
    const auto& result = report["result"];
    EXPECT_EQ(result["first"], json::array({0, 1, 2}));
    // "_w" uses a character found only in the base64url alphabet and decodes to the single byte
    // 0xff.
    EXPECT_EQ(result["second"], json::array({0xff}));
    EXPECT_EQ(result["blob"], "blob");
    EXPECT_EQ(result["credBlob"], json::array());
    EXPECT_EQ(result["isBuffer"], true);
    // Turning the results into buffers must not touch the JSON form, where the same output is
    // still "AAEC".
    EXPECT_EQ(result["json"]["prf"]["results"]["first"], "AAEC");
}

TEST(WebAuthnInterceptor, ErrorsSupersededRequestsAndAbortsSettleEveryPromise) {
    // Each promise is wrapped by outcome as soon as it is made, so a rejection that comes before
    // the awaits at the end is already handled. The error text travels as Base64 and is decoded
    // into the message of a NotAllowedError. The second of the two overlapping requests rejects
    // the first with AbortError, and the callback then resolves the second.
    auto report = runScenario(R"(
  var failed = outcome(navigator.credentials.get({ publicKey: { challenge: new Uint8Array([1]) } }));
  __webauthn_error__(btoa("The operation was cancelled."));
  var first = outcome(navigator.credentials.get({ publicKey: { challenge: new Uint8Array([2]) } }));
  var second = outcome(navigator.credentials.get({ publicKey: { challenge: new Uint8Array([3]) } }));
  __webauthn_callback__(answer({ id: "AA", rawId: "AA", type: "public-key",
    response: { clientDataJSON: "e30", authenticatorData: "AA", signature: "AA" } }));
  var controller = new AbortController();
  var aborted = outcome(navigator.credentials.get({ publicKey: { challenge: new Uint8Array([4]) },
                                                    signal: controller.signal }));
  controller.abort();
  // Answers that come when nothing waits are dropped.
  __webauthn_callback__(answer({ id: "AA" }));
  __webauthn_error__("AAAA");
  var second_ = await second;
  return { failed: await failed, first: await first, second: second_.resolved ? second_.resolved.id : second_,
           aborted: await aborted };
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    const auto& result = report["result"];
    EXPECT_EQ(result["failed"]["rejected"], "NotAllowedError");
    EXPECT_EQ(result["failed"]["message"], "The operation was cancelled.");
    EXPECT_EQ(result["first"]["rejected"], "AbortError");
    EXPECT_EQ(result["second"], "AA");
    EXPECT_EQ(result["aborted"]["rejected"], "AbortError");
    // One post for each of the four calls to get; neither replacing nor aborting a request posts
    // anything to the host.
    EXPECT_EQ(report["posts"].size(), 4u);
}

// The host may already be sending the older request's credential when the
// page replaces that request: it must not settle the newer promise.
TEST(WebAuthnInterceptor, AnAnswerToAReplacedRequestDoesNotSettleTheNewerOne) {
    // Both answers have the same form, so the challenge inside the client data is what ties each
    // to its request: "AQID" is 1, 2, 3 of the older one and "BAUG" is 4, 5, 6 of the newer one.
    // The helper's three replacements turn the output of btoa into unpadded base64url, the form
    // clientDataJSON has in an answer.
    auto report = runScenario(R"(
  function credentialFor(id, challenge) {
    var clientData = btoa(JSON.stringify({ type: "webauthn.create", challenge: challenge }))
      .replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
    return answer({ id: id, rawId: "AA", type: "public-key",
                    response: { clientDataJSON: clientData, attestationObject: "AA" } });
  }
  var older = outcome(navigator.credentials.create({ publicKey: { challenge: new Uint8Array([1, 2, 3]) } }));
  var newer = outcome(navigator.credentials.create({ publicKey: { challenge: new Uint8Array([4, 5, 6]) } }));
  __webauthn_callback__(credentialFor("older", "AQID"));
  __webauthn_callback__(credentialFor("newer", "BAUG"));
  var newer_ = await newer;
  return { older: await older, newer: newer_.resolved ? newer_.resolved.id : newer_ };
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    const auto& result = report["result"];
    EXPECT_EQ(result["older"]["rejected"], "AbortError");
    // Had the first answer settled the newer promise, the id here would be "older".
    EXPECT_EQ(result["newer"], "newer");
}

TEST(WebAuthnInterceptor, OtherCredentialRequestsAreLeftToTheBrowserAndConsoleLinesAreForwarded) {
    // The request has no publicKey member, so it must reach the browser's own get. Its outcome
    // only has to settle; the checks rest on the posts.
    auto report = runScenario(R"(
  var password = await outcome(navigator.credentials.get({ mediation: "silent" }));
  console.log("hello", 42, { a: 1 });
  console.warn("Zoë");
  return { password: password.resolved === null ? "null" : password.rejected || "resolved" };
)");
    ASSERT_FALSE(report.contains("failure")) << report.dump();
    std::vector<json> console;
    for (const auto& post : report["posts"]) {
        EXPECT_EQ(post[0], "__webauthn_console__") << "a request was posted for a non-public-key call";
        // Console bodies are plain text, unlike the Base64 of requests, so they are kept without
        // decoding.
        console.push_back(post[1]);
    }
    // Arguments are joined by spaces and objects are written as JSON, so "hello", 42 and { a: 1 }
    // become one line. Lines from log and warn arrive in call order, with no mark of their level.
    EXPECT_EQ(console, (std::vector<json>{"hello 42 {\"a\":1}", "Zoë"}));
}

}  // namespace
