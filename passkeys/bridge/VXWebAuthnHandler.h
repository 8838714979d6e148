#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/tasks/Task.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/web/ScriptMessage.h>

// Turns the bytes of one page request into one passkey ceremony and its
// result into JSON text. The web-view coordinator owns it; it knows nothing
// of web views, Base64 or which request is current. Main thread only.
class ORVEXSDKKIT_EXPORT VXWebAuthnHandler {
public:
    // The handler's own failures. As platform errors their domain is
    // "OrvexSDKKit.VXWebAuthnHandler.Errors" and their description the fixed
    // text of the case.
    struct Errors {
        enum class Code : std::int32_t { dataToStringConversion, originMismatch };
        static platform::ErrorException make(Code code);
        static std::string description(Code code);
    };

    // The request's JSON members: "origin" and "request".
    struct CodingKeys {
        static constexpr const char* origin = "origin";
        static constexpr const char* publicKey = "request";
    };

    // A page request's two members: the origin as the page states it, and
    // the options as JSON text for the reader of their form.
    struct Request {
        std::string origin;
        std::string optionsJSON;
    };
    // Reads the request object; fails with WebAuthnJSONError when the bytes
    // are no JSON object with a text "origin" and a "request" member.
    static Request readRequest(const platform::Data& bytes);
    // The same, with the options read in their form from the one parse of
    // the request: a create request's and a get request's.
    struct CreationRequest {
        std::string origin;
        platform::fido::RegistrationOptions options;
    };
    static CreationRequest readCreationRequest(const platform::Data& bytes);
    struct GetRequest {
        std::string origin;
        platform::fido::AuthenticationOptions options;
    };
    static GetRequest readGetRequest(const platform::Data& bytes);

    explicit VXWebAuthnHandler(std::shared_ptr<FidoUI> fidoUI);

    const std::shared_ptr<FidoUI>& fidoUI() const { return fidoUI_; }

    // A registration from the bytes of the page's request (UTF-8 JSON with
    // "origin" and "request"), for the frame whose origin is given; answers
    // RegistrationResponseJSON. Fails before any ceremony when the request
    // cannot be read, its origin is not the frame's or is no origin a
    // ceremony may run for; fails with the ceremony's FidoUI::Error after.
    platform::Task<std::string> handleCreate(platform::Data request, platform::SecurityOrigin frameOrigin);
    // The same for an authentication; answers AuthenticationResponseJSON.
    platform::Task<std::string> handleGet(platform::Data request, platform::SecurityOrigin frameOrigin);

    // The origin text of a frame's security origin, as a page states it.
    static std::string serializedOrigin(const platform::SecurityOrigin& origin);

private:
    std::shared_ptr<FidoUI> fidoUI_;
};
