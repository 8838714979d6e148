/*
 * Builds the two scripts that carry a page's messages to the native handlers. The relay script
 * gives the page webkit.messageHandlers objects whose postMessage posts a window message holding
 * the handler's name and the body. The listener script picks up those messages, finds the real
 * handler by name, and passes on the body with the page's origin. Both must use the same
 * relayedNameKey, or the listener ignores what the relay posts.
 */
#include "BridgeScripts.h"

namespace orvex::gtk::detail {

namespace {

// A JavaScript string literal of the text: handler names are the host's,
// but a quote in one must still not end the literal.
std::string literal(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are copied as they are; as negative chars they
    // would pass the test for control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

// The names become the script's argument, such as ["a", "b"], or [] for none. Existing message
// handlers are extended in place; if there are none, or defining one throws, the script tries to
// define window.webkit anew.
std::string relayScript(const std::vector<std::string>& handlerNames) {
    std::string names = "[";
    for (std::size_t i = 0; i < handlerNames.size(); ++i) {
        if (i) names += ", ";
        names += literal(handlerNames[i]);
    }
    names += "]";
    return R"JS((function (names) {
  "use strict";
  var post = window.postMessage.bind(window);
  var handlers = {};
  names.forEach(function (name) {
    handlers[name] = {
      postMessage: function (body) {
        var message = {};
        message[)JS" +
           literal(relayedNameKey) + R"JS(] = name;
        message.body = body;
        post(message, "*");
      }
    };
  });
  var existing = window.webkit && window.webkit.messageHandlers;
  var namespace = { messageHandlers: handlers };
  if (existing) {
    try {
      names.forEach(function (name) {
        Object.defineProperty(existing, name, { value: handlers[name], configurable: true });
      });
      return;
    } catch (e) {}
  }
  try {
    Object.defineProperty(window, "webkit", { value: namespace, configurable: true, writable: true });
  } catch (e) {}
})()JS" + names +
           ");\n";
}

const std::string& listenerScript() {
    // Built on the first call and deliberately never deleted, so the returned reference stays
    // valid even during static destruction.
    static const auto& script = *new std::string(R"JS((function () {
  "use strict";
  window.addEventListener("message", function (event) {
    if (event.source !== window) return;
    var data = event.data;
    if (data === null || typeof data !== "object") return;
    var name = data[)JS" + literal(relayedNameKey) + R"JS(];
    if (typeof name !== "string") return;
    try {
      var handler = window.webkit.messageHandlers[name];
      if (!handler || typeof handler.postMessage !== "function") return;
      handler.postMessage({ origin: location.origin, body: data.body });
    } catch (e) {}
  });
})();
)JS");
    return script;
}

}  // namespace orvex::gtk::detail
