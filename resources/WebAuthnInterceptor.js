// Runs at document start in the main frame of pages shown in the host's web
// views. It replaces the page's WebAuthn calls for public-key credentials
// with messages to the host, which runs the ceremony with the wired security
// key and answers through __webauthn_callback__ or __webauthn_error__.
//
// Messages carry standard Base64 of the UTF-8 JSON text
// {"origin": <the page's origin>, "request": <the options in their JSON form>}.
// Only one request can be answered at a time: a newer request rejects the one
// still waiting, so no page promise is left hanging, and a credential that
// names another challenge than the waiting request's is not its answer.
(function () {
  "use strict";
  if (window.__webauthn_callback__) return;

  // An engine without the Credential Management API (WebKitGTK has none)
  // still offers passkeys: the page gets a credentials container and a
  // PublicKeyCredential whose instances are the host's answers.
  var credentials = navigator.credentials;
  if (!credentials) {
    credentials = {};
    try {
      Object.defineProperty(Object.getPrototypeOf(navigator), "credentials", {
        get: function () { return credentials; }, configurable: true, enumerable: true
      });
    } catch (e) {
      return;
    }
  }
  if (!window.PublicKeyCredential) {
    var PublicKeyCredential = function PublicKeyCredential() { throw new TypeError("Illegal constructor"); };
    PublicKeyCredential.isUserVerifyingPlatformAuthenticatorAvailable = function () { return Promise.resolve(false); };
    PublicKeyCredential.isConditionalMediationAvailable = function () { return Promise.resolve(false); };
    Object.defineProperty(window, "PublicKeyCredential", { value: PublicKeyCredential, configurable: true, writable: true });
  }
  var originalCreate = credentials.create ? credentials.create.bind(credentials) : null;
  var originalGet = credentials.get ? credentials.get.bind(credentials) : null;
  var originalConsole = {};
  var pending = null;

  function post(name, body) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    var handler = handlers && handlers[name];
    if (!handler) return false;
    handler.postMessage(body);
    return true;
  }

  function utf8Base64(text) {
    var bytes = new TextEncoder().encode(text);
    var binary = "";
    for (var i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function base64Utf8(base64) {
    var binary = atob(base64);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  }

  function toBase64URL(buffer) {
    var bytes = buffer instanceof ArrayBuffer ? new Uint8Array(buffer)
      : new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.byteLength);
    var binary = "";
    for (var i = 0; i < bytes.length; i++) binary += String.fromCharCode(bytes[i]);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64URL(text) {
    if (typeof text !== "string") return undefined;
    var base64 = text.replace(/-/g, "+").replace(/_/g, "/");
    while (base64.length % 4) base64 += "=";
    var binary = atob(base64);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes.buffer;
  }

  // The options' JSON form: every buffer becomes base64url text, as the
  // JSON forms of the WebAuthn options prescribe.
  function toJSONForm(value) {
    if (value instanceof ArrayBuffer || ArrayBuffer.isView(value)) return toBase64URL(value);
    if (Array.isArray(value)) return value.map(toJSONForm);
    if (value && typeof value === "object") {
      var result = {};
      Object.keys(value).forEach(function (key) {
        if (value[key] !== undefined) result[key] = toJSONForm(value[key]);
      });
      return result;
    }
    return value;
  }

  function domError(message, name) {
    try {
      return new DOMException(message, name);
    } catch (e) {
      var error = new Error(message);
      error.name = name;
      return error;
    }
  }

  function settle(outcome) {
    var request = pending;
    pending = null;
    if (!request) return;
    if (request.signal && request.onAbort) request.signal.removeEventListener("abort", request.onAbort);
    outcome(request);
  }

  function buffersOf(object, names) {
    var result = {};
    names.forEach(function (name) {
      if (object && object[name] != null) result[name] = fromBase64URL(object[name]);
    });
    return result;
  }

  // The extension results as the page reads them: the byte strings that
  // WebAuthn gives as buffers (prf's results, the large blob, the credBlob)
  // become buffers again; toJSON keeps their text form.
  function extensionResultsOf(json) {
    var results = JSON.parse(JSON.stringify(json.clientExtensionResults || {}));
    var prf = results.prf && results.prf.results;
    if (prf) {
      ["first", "second"].forEach(function (name) {
        if (prf[name] != null) prf[name] = fromBase64URL(prf[name]);
      });
    }
    if (results.largeBlob && results.largeBlob.blob != null) {
      results.largeBlob.blob = fromBase64URL(results.largeBlob.blob);
    }
    if (results.getCredBlob != null) results.getCredBlob = fromBase64URL(results.getCredBlob);
    return results;
  }

  function makeCredential(json, kind) {
    var response = json.response || {};
    var credential = {
      id: json.id,
      rawId: fromBase64URL(json.rawId || json.id),
      type: json.type || "public-key",
      authenticatorAttachment: json.authenticatorAttachment || null,
      getClientExtensionResults: function () { return extensionResultsOf(json); },
      toJSON: function () { return json; }
    };
    if (kind === "create") {
      var attestation = buffersOf(response, ["clientDataJSON", "attestationObject", "authenticatorData", "publicKey"]);
      credential.response = {
        clientDataJSON: attestation.clientDataJSON,
        attestationObject: attestation.attestationObject,
        getTransports: function () { return (response.transports || []).slice(); },
        getAuthenticatorData: function () { return attestation.authenticatorData || null; },
        getPublicKey: function () { return attestation.publicKey || null; },
        getPublicKeyAlgorithm: function () {
          return response.publicKeyAlgorithm !== undefined ? response.publicKeyAlgorithm : -7;
        }
      };
    } else {
      var assertion = buffersOf(response, ["clientDataJSON", "authenticatorData", "signature", "userHandle"]);
      credential.response = {
        clientDataJSON: assertion.clientDataJSON,
        authenticatorData: assertion.authenticatorData,
        signature: assertion.signature,
        userHandle: assertion.userHandle || null
      };
    }
    if (window.PublicKeyCredential) {
      try { Object.setPrototypeOf(credential, window.PublicKeyCredential.prototype); } catch (e) {}
      Object.defineProperty(credential, "toJSON", { value: function () { return json; } });
    }
    return credential;
  }

  function request(kind, options, original) {
    if (!options || !options.publicKey) {
      return original ? original(options) : Promise.reject(domError("Not supported.", "NotSupportedError"));
    }
    var signal = options.signal;
    if (signal && signal.aborted) return Promise.reject(domError("The operation was aborted.", "AbortError"));
    var body, form;
    try {
      form = toJSONForm(options.publicKey);
      body = utf8Base64(JSON.stringify({ origin: location.origin, request: form }));
    } catch (e) {
      return Promise.reject(domError("The options cannot be sent: " + e.message, "TypeError"));
    }
    settle(function (older) {
      older.reject(domError("A newer WebAuthn request replaced this one.", "AbortError"));
    });
    return new Promise(function (resolve, reject) {
      var entry = { kind: kind, resolve: resolve, reject: reject, signal: signal,
                    challenge: typeof form.challenge === "string" ? form.challenge.replace(/=+$/, "") : null };
      if (signal) {
        entry.onAbort = function () {
          if (pending !== entry) return;
          settle(function (r) { r.reject(domError("The operation was aborted.", "AbortError")); });
        };
        signal.addEventListener("abort", entry.onAbort);
      }
      pending = entry;
      if (!post(kind === "create" ? "__webauthn_create__" : "__webauthn_get__", body)) {
        settle(function (r) { r.reject(domError("Passkeys are not available here.", "NotSupportedError")); });
      }
    });
  }

  function replace(name, implementation) {
    try {
      Object.defineProperty(credentials, name, { value: implementation, configurable: true, writable: true });
    } catch (e) {
      credentials[name] = implementation;
    }
  }

  replace("create", function (options) { return request("create", options, originalCreate); });
  replace("get", function (options) { return request("get", options, originalGet); });

  // The challenge a credential answers, as its client data names it; null
  // where the answer does not say.
  function answeredChallenge(json) {
    try {
      var data = json && json.response && json.response.clientDataJSON;
      if (typeof data !== "string") return null;
      var challenge = JSON.parse(new TextDecoder("utf-8").decode(fromBase64URL(data))).challenge;
      return typeof challenge === "string" ? challenge.replace(/=+$/, "") : null;
    } catch (e) {
      return null;
    }
  }

  window.__webauthn_callback__ = function (base64) {
    var json, failure;
    try {
      json = JSON.parse(base64Utf8(base64));
    } catch (e) {
      failure = e;
    }
    // The answer to a request the page has since replaced can cross the newer
    // request on its way to the host. It answers another challenge, so it is
    // not the newer request's credential: the newer one waits for its own.
    if (!failure && pending && pending.challenge) {
      var answered = answeredChallenge(json);
      if (answered !== null && answered !== pending.challenge) return;
    }
    settle(function (r) {
      try {
        if (failure) throw failure;
        r.resolve(makeCredential(json, r.kind));
      } catch (e) {
        r.reject(domError("The answer could not be read: " + e.message, "UnknownError"));
      }
    });
  };

  window.__webauthn_error__ = function (base64) {
    settle(function (r) {
      var message;
      try {
        message = base64Utf8(base64);
      } catch (e) {
        message = "The operation failed.";
      }
      r.reject(domError(message, "NotAllowedError"));
    });
  };

  // The page's console lines also go to the host's log.
  ["log", "info", "warn", "error", "debug"].forEach(function (level) {
    var original = console[level];
    if (typeof original !== "function") return;
    originalConsole[level] = original;
    console[level] = function () {
      try {
        var parts = [];
        for (var i = 0; i < arguments.length; i++) {
          var part = arguments[i];
          parts.push(typeof part === "string" ? part : (function () {
            try { return JSON.stringify(part); } catch (e) { return String(part); }
          })());
        }
        post("__webauthn_console__", parts.join(" "));
      } catch (e) {}
      return original.apply(console, arguments);
    };
  });
})();
