// A page's WebAuthn create and get requests read by the bridge, origin and
// options in their form, beside one parse of the same bytes with nlohmann:
// the least any reader of them costs. A unit is a request listing eight
// credentials (to exclude from a registration, or allowed to answer).
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>
#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/values/Data.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/Pairs.h"

namespace {

using nlohmann::json;

json credentials(benchmark::State& state) {
    json list = json::array();
    for (std::int64_t i = 0; i < 8 * state.range(0); ++i) {
        // A key's credential identifiers are 32 to 64 random-looking bytes.
        platform::fido::Bytes id(48);
        for (std::size_t byte = 0; byte < id.size(); ++byte) id[byte] = std::uint8_t(i * 31 + byte * 7);
        list.push_back(
            {{"type", "public-key"}, {"id", platform::fido::base64urlEncode(id)}, {"transports", {"usb", "nfc"}}});
    }
    return list;
}

platform::Data creationRequest(benchmark::State& state) {
    const json options = {
        {"challenge", "lt1OdTcGGbGvIJWw3PMhHygY1JeBSO4gq9uSu3z8Rjk"},
        {"rp", {{"id", "example.com"}, {"name", "Example"}}},
        {"user", {{"id", "dXNlci0xMjM0NQ"}, {"name", "zoe@example.com"}, {"displayName", "Zoë"}}},
        {"pubKeyCredParams", {{{"type", "public-key"}, {"alg", -7}}, {{"type", "public-key"}, {"alg", -257}}}},
        {"timeout", 60000},
        {"excludeCredentials", credentials(state)},
        {"authenticatorSelection", {{"residentKey", "preferred"}, {"userVerification", "preferred"}}},
        {"attestation", "none"}};
    return platform::Data::fromString(json{{"origin", "https://example.com"}, {"request", options}}.dump());
}

platform::Data getRequest(benchmark::State& state) {
    const json options = {{"challenge", "lt1OdTcGGbGvIJWw3PMhHygY1JeBSO4gq9uSu3z8Rjk"},
                          {"rpId", "example.com"},
                          {"timeout", 60000},
                          {"allowCredentials", credentials(state)},
                          {"userVerification", "preferred"}};
    return platform::Data::fromString(json{{"origin", "https://example.com"}, {"request", options}}.dump());
}

void createSDK(benchmark::State& state) {
    const auto request = creationRequest(state);
    for (auto _ : state) benchmark::DoNotOptimize(VXWebAuthnHandler::readCreationRequest(request));
}

void getSDK(benchmark::State& state) {
    const auto request = getRequest(state);
    for (auto _ : state) benchmark::DoNotOptimize(VXWebAuthnHandler::readGetRequest(request));
}

void parseOnce(benchmark::State& state, const platform::Data& request) {
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(request.bytes()));
}

void createParsedOnce(benchmark::State& state) { parseOnce(state, creationRequest(state)); }
void getParsedOnce(benchmark::State& state) { parseOnce(state, getRequest(state)); }

}  // namespace

ORVEX_BENCH_PAIR(webauthn_create_request, createSDK, createParsedOnce);
ORVEX_BENCH_PAIR(webauthn_get_request, getSDK, getParsedOnce);
