#include "gtk/web/PasskeyPages.h"

namespace webtest {

namespace {

// A failed check throws an error named CheckFailed, which the load handler turns into "FAIL"; a
// rejected promise becomes "ERROR" with its name, so wrong data and a refused request stay apart.
// The expected challenges are the unpadded base64url of the bytes sent: 1, 2, 3, 4 encode as
// "AQIDBA==", and b64url's rule drops the "=" signs to leave "AQIDBA". supersede attaches both
// handlers to the first promise before it starts the second request, so the first one's rejection
// is already handled, and its name becomes the note after "PASS".
const char* passkeyPage = R"HTML(<!doctype html>
<html><head><title>running</title><script>
"use strict";
function b64url(buffer) {
  var bytes = new Uint8Array(buffer), text = "";
  for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}
function clientData(credential) {
  return JSON.parse(new TextDecoder().decode(credential.response.clientDataJSON));
}
function check(condition, what) {
  if (!condition) { var e = new Error(what); e.name = "CheckFailed"; throw e; }
}
function createOptions(challenge) {
  return { publicKey: {
    challenge: new Uint8Array(challenge),
    rp: { id: "localhost", name: "Test" },
    user: { id: new Uint8Array([9, 9, 9]), name: "alice", displayName: "Alice" },
    pubKeyCredParams: [{ type: "public-key", alg: -7 }],
    authenticatorSelection: { residentKey: "required", userVerification: "required" },
    attestation: "none" } };
}
function checkCreated(created, challenge) {
  check(created instanceof PublicKeyCredential, "a PublicKeyCredential");
  check(created.type === "public-key", "its type");
  check(created.id === b64url(created.rawId), "its id is its raw id");
  check(created.response.attestationObject.byteLength > 0, "an attestation object");
  var data = clientData(created);
  check(data.type === "webauthn.create", "the client data's type " + data.type);
  check(data.challenge === challenge, "the challenge " + data.challenge);
  check(data.origin === location.origin, "the origin " + data.origin);
}
async function register() {
  checkCreated(await navigator.credentials.create(createOptions([1, 2, 3, 4])), "AQIDBA");
}
async function registerThenSignIn() {
  var created = await navigator.credentials.create(createOptions([1, 2, 3, 4]));
  checkCreated(created, "AQIDBA");
  var got = await navigator.credentials.get({ publicKey: {
    challenge: new Uint8Array([5, 6, 7, 8]), rpId: "localhost",
    allowCredentials: [{ type: "public-key", id: created.rawId }], userVerification: "required" } });
  check(got instanceof PublicKeyCredential, "an assertion credential");
  check(got.id === created.id, "the same credential");
  check(got.response.signature.byteLength > 0, "a signature");
  check(got.response.authenticatorData.byteLength >= 37, "authenticator data");
  var data = clientData(got);
  check(data.type === "webauthn.get", "the assertion's type " + data.type);
  check(data.challenge === "BQYHCA", "the assertion's challenge " + data.challenge);
  check(data.origin === location.origin, "the assertion's origin " + data.origin);
}
async function supersede() {
  var first = navigator.credentials.create(createOptions([7, 7, 7])).then(
    function () { return "resolved"; }, function (e) { return e.name; });
  var second = navigator.credentials.create(createOptions([1, 2, 3, 4]));
  var firstOutcome = await first;
  checkCreated(await second, "AQIDBA");
  return firstOutcome;
}
// Frames of this origin and another try to register through the bridge
// first; the page's own registration afterwards must still work.
async function afterHostileFrames() {
  var reports = [];
  var done = new Promise(function (resolve) {
    window.addEventListener("message", function (event) {
      if (!event.data || !event.data.attack) return;
      reports.push(event.data.attack);
      if (reports.length === 2) resolve();
    });
  });
  ["/attacker.html", "https://127.0.0.1:" + location.port + "/attacker.html"].forEach(function (source) {
    var frame = document.createElement("iframe");
    frame.src = source;
    document.body.appendChild(frame);
  });
  await done;
  await new Promise(function (resolve) { setTimeout(resolve, 500); });
  await register();
  return reports.sort().join(" ");
}
var scenarios = { register: register, registerThenSignIn: registerThenSignIn, supersede: supersede,
                  afterHostileFrames: afterHostileFrames };
window.addEventListener("load", function () {
  var scenario = scenarios[location.hash.slice(1)];
  if (!scenario) { document.title = "FAIL no scenario " + location.hash; return; }
  scenario().then(function (note) {
    document.title = note ? "PASS " + note : "PASS";
  }, function (e) {
    document.title = e && e.name === "CheckFailed" ? "FAIL " + e.message : "ERROR " + (e && e.name);
  });
});
</script></head><body>passkeys</body></html>
)HTML";

// Every way a frame could try to start a ceremony from its own document: its
// own credentials container, the handler objects, the relay's message with a
// request that claims the top page's origin; it reports what its own
// container did.
const char* attackerPage = R"HTML(<!doctype html><script>
"use strict";
var request = { challenge: "BwcH", rp: { id: "localhost", name: "Attacker" },
  user: { id: "CQkJ", name: "mallory", displayName: "Mallory" },
  pubKeyCredParams: [{ type: "public-key", alg: -7 }],
  authenticatorSelection: { residentKey: "required", userVerification: "required" } };
var body = btoa(JSON.stringify({ origin: "https://localhost:" + location.port, request: request }));
try { top.postMessage({ __orvexScriptMessage__: "__webauthn_create__", body: body }, "*"); } catch (e) {}
// A frame of the top page's origin can run anything in the top page (its
// objects, its eval): what it does there is the top page's own doing, as in
// any browser. A frame of another origin cannot even reach them.
if (location.hostname !== "localhost") {
  try { top.webkit.messageHandlers.__webauthn_create__.postMessage(body); } catch (e) {}
}
try { window.webkit.messageHandlers.__webauthn_create__.postMessage(body); } catch (e) {}
var own;
try {
  own = navigator.credentials.create({ publicKey: { challenge: new Uint8Array([7]), rp: request.rp,
    user: { id: new Uint8Array([9]), name: "m", displayName: "M" }, pubKeyCredParams: request.pubKeyCredParams } });
} catch (e) {
  own = Promise.reject(e);
}
Promise.resolve(own).then(function () { return "resolved"; }, function (e) { return e.name; }).then(function (name) {
  var where = location.hostname === "localhost" ? "same-origin" : "cross-origin";
  top.postMessage({ attack: where + ":" + name }, "*");
});
</script>)HTML";

}  // namespace

// Both pages are static text, so the same registration serves all scenarios and ports: the scripts
// read the port from their own location when they run. Call this on the server before the view
// loads a page, or the iframe paths in the first page lead nowhere.
void servePasskeyPages(HttpsTestServer& server) {
    // The fragment stays in the browser and is not part of the request, so this one path covers
    // "/passkey.html#register" and its siblings. The page cuts off the "#" and looks up
    // "register"; an empty or unknown name ends in "FAIL no scenario".
    server.serve("/passkey.html", "text/html", passkeyPage);
    // The path must match the two literals in afterHostileFrames. The page tells its two roles
    // apart by host name alone: "localhost" reports as "same-origin", anything else as
    // "cross-origin". It reports after its own create call has settled, and the embedding page
    // sorts the two reports because the frames may finish in either order.
    server.serve("/attacker.html", "text/html", attackerPage);
}

}  // namespace webtest
