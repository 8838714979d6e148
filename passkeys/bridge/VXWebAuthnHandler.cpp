/*
 * Takes a page request from JSON bytes to a passkey ceremony and brings the result back as JSON
 * text. handleCreate and handleGet follow one path: read the envelope and its options, match the
 * stated origin with the frame's, await the FidoUI facade, then write the response and check its
 * encoding. The order matters, because whatever fails before the await does so without a ceremony
 * having been started. Failures leave as exceptions through the returned task.
 */
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/passkeys/bridge/detail/WellFormedUTF8.h>
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/fido/detail/WebAuthnOptionsReading.h>

namespace {

using platform::fido::WebAuthnJSONError;

}  // namespace

namespace {

// The request's members, the options left where the parse put them.
struct Envelope {
    nlohmann::json document;
    std::string origin;
    // Points into document's heap-held members, so it survives a move of the Envelope; in a copy
    // it would still point into the source's document.
    const nlohmann::json* options = nullptr;
};

// Both members required, others ignored.
Envelope readEnvelope(const platform::Data& bytes) {
    Envelope envelope;
    try {
        // Any JSON value parses, a bare number or an array too, hence the object check that
        // follows.
        envelope.document = nlohmann::json::parse(bytes.bytes());
    } catch (const nlohmann::json::exception&) {
        throw WebAuthnJSONError("The request is not valid JSON.");
    }
    const auto& document = envelope.document;
    if (!document.is_object()) throw WebAuthnJSONError("The request is not a JSON object.");
    auto origin = document.find(VXWebAuthnHandler::CodingKeys::origin);
    if (origin == document.end()) throw WebAuthnJSONError("The request has no \"origin\" member.");
    if (!origin->is_string()) throw WebAuthnJSONError("The request's \"origin\" member is not a text.");
    auto options = document.find(VXWebAuthnHandler::CodingKeys::publicKey);
    // Only presence is checked: a null "request" passes here and is left to the reader of the
    // options.
    if (options == document.end()) throw WebAuthnJSONError("The request has no \"request\" member.");
    envelope.origin = origin->get<std::string>();
    envelope.options = &*options;
    return envelope;
}

}  // namespace

VXWebAuthnHandler::Request VXWebAuthnHandler::readRequest(const platform::Data& bytes) {
    auto envelope = readEnvelope(bytes);
    // The options are written anew from the parsed tree, so spacing and member order can differ
    // from the page's bytes.
    return {std::move(envelope.origin), envelope.options->dump()};
}

VXWebAuthnHandler::CreationRequest VXWebAuthnHandler::readCreationRequest(const platform::Data& bytes) {
    auto envelope = readEnvelope(bytes);
    // Moving the origin text out leaves the document alone, so options still points at live JSON.
    return {std::move(envelope.origin), platform::fido::detail::readCreationOptions(*envelope.options)};
}

VXWebAuthnHandler::GetRequest VXWebAuthnHandler::readGetRequest(const platform::Data& bytes) {
    auto envelope = readEnvelope(bytes);
    return {std::move(envelope.origin), platform::fido::detail::readRequestOptions(*envelope.options)};
}

namespace {

// Origins are compared by their parsed parts, never as text.
platform::fido::WebAuthnOrigin checkedOrigin(const std::string& stated, const platform::SecurityOrigin& frame) {
    if (!platform::fido::isSameOrigin(stated, VXWebAuthnHandler::serializedOrigin(frame))) {
        throw VXWebAuthnHandler::Errors::make(VXWebAuthnHandler::Errors::Code::originMismatch);
    }
    return platform::fido::WebAuthnOrigin::parseOrigin(stated);
}

std::string checkedUTF8(std::string text) {
    if (!passkeysdetail::isWellFormedUTF8(text)) {
        throw VXWebAuthnHandler::Errors::make(VXWebAuthnHandler::Errors::Code::dataToStringConversion);
    }
    return text;
}

}  // namespace

platform::ErrorException VXWebAuthnHandler::Errors::make(Code code) {
    // The number in the platform error is the enumerator's position, 0 or 1, so reordering Code
    // changes what callers see.
    return platform::ErrorException(platform::Error::make("OrvexSDKKit.VXWebAuthnHandler.Errors",
                                                          static_cast<std::int64_t>(code), description(code)));
}

std::string VXWebAuthnHandler::Errors::description(Code code) {
    switch (code) {
        case Code::dataToStringConversion: return "Data to String conversion failed";
        case Code::originMismatch: return "The request's origin is not the origin of the page that sent it.";
    }
    return {};
}

VXWebAuthnHandler::VXWebAuthnHandler(std::shared_ptr<FidoUI> fidoUI) : fidoUI_(std::move(fidoUI)) {}

std::string VXWebAuthnHandler::serializedOrigin(const platform::SecurityOrigin& origin) {
    // Appended in steps: GCC 12 at -O3 takes a chain of + on texts for an
    // overlapping copy.
    const bool bracketed = origin.host.find(':') != std::string::npos && origin.host.front() != '[';
    std::string text = origin.protocol;
    text.append("://");
    if (bracketed) text.push_back('[');
    text.append(origin.host);
    if (bracketed) text.push_back(']');
    // Port 0 stands for no port and adds nothing.
    if (origin.port != 0) {
        text.push_back(':');
        text.append(std::to_string(origin.port));
    }
    return text;
}

platform::Task<std::string> VXWebAuthnHandler::handleCreate(platform::Data request,
                                                            platform::SecurityOrigin frameOrigin) {
    // A local copy holds the facade across the co_await, so nothing after the suspension reads a
    // member of this.
    auto fidoUI = fidoUI_;
    auto decoded = readCreationRequest(request);
    auto origin = checkedOrigin(decoded.origin, frameOrigin);
    // The origin is copied, not moved, because origin.host is read in the same argument list. The
    // host is also the first choice for the service name shown.
    auto response = co_await fidoUI->register_(std::move(decoded.options), origin, origin.host);
    co_return checkedUTF8(platform::fido::writeRegistrationResponseJSON(response));
}

platform::Task<std::string> VXWebAuthnHandler::handleGet(platform::Data request, platform::SecurityOrigin frameOrigin) {
    auto fidoUI = fidoUI_;
    auto decoded = readGetRequest(request);
    auto origin = checkedOrigin(decoded.origin, frameOrigin);
    auto response = co_await fidoUI->authenticate(std::move(decoded.options), origin, origin.host);
    co_return checkedUTF8(platform::fido::writeAuthenticationResponseJSON(response));
}
