// One page request end to end: a script message from the page reaches the
// coordinator, the handler, the ceremony facade, the transport controller,
// libfido2 and the software key, and the JSON answer comes back to the page.
// The user is played through the panel model: the PIN typed into the PIN
// panel, the success panel dismissed. Real threads answer, so the main loop
// runs on the system clock; the bounds only stop a hang.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/web/WebView.h>

#include "BridgeFixture.h"
#include <OrvexSDKKit/testing/softkey/SoftKey.h>
#include "passkeys/SoftKeyFidoUI.h"
#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>
#include <OrvexSDKKit/testing/ViewRobot.h>

namespace {

using namespace passkeystest;
using nlohmann::json;
using Kind = FidoUI::PanelModel::PanelKind;
using Panel = FidoUI::PanelModel::Panel;

class WebAuthnEndToEnd : public ::testing::Test {
protected:
    std::shared_ptr<softkey::SoftKey> key;
    std::shared_ptr<softkey::SoftKeyDevices> devices;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<VXWebAuthnCoordinator> coordinator;
    std::shared_ptr<platform::WebView> webView = std::make_shared<platform::WebView>();
    std::vector<std::string> pinsTyped;
    std::vector<std::string> errorsShown;

    void useKey(softkey::SoftKeyConfig config) {
        key = std::make_shared<softkey::SoftKey>(config);
        devices = std::make_shared<softkey::SoftKeyDevices>(key);
        auto facade = passkeystest::fidoUIOverSoftKey(devices);
        coordinator = VXWebAuthnCoordinator::create(logger, facade);
        coordinator->addScriptMessageHandlers(*webView->userContentController());
    }
    void TearDown() override {
        if (!coordinator) return;
        coordinator->removeScriptMessageHandlers(*webView->userContentController());
        auto cancelled = platform::spawn(coordinator->fidoUI()->cancel());
        platform::RunLoop::main().runUntil([&] { return cancelled.isFinished(); }, 20);
    }

    void post(const std::string& name, const json& request) {
        auto body = platform::base64Encode(platform::Data::fromString(request.dump()));
        webView->userContentController()->deliver(
            {name, platform::PropertyListValue(body), {true, {"https", "login.example.com", 0}}, webView});
    }

    // Runs the loop, answering the panels as a user would, until the page
    // has its answer: the decoded argument of the function called.
    std::pair<std::string, std::string> runUntilAnswered(const std::string& pin) {
        auto& model = *coordinator->fidoUI()->model();
        const auto answered = webView->evaluatedScripts().size() + 1;
        bool done = platform::RunLoop::main().runUntil(
            [&] {
                if (webView->evaluatedScripts().size() >= answered) return true;
                if (const auto* prompt = model.panel->as<Panel::PIN>();
                    prompt && model.isPresented.get() && !model.submittingForm.get()) {
                    pinsTyped.push_back(pin);
                    prompt->onSubmit(pin);
                } else if (const auto* success = model.panel->as<Panel::Success>();
                           success && model.isPresented.get()) {
                    success->onDismiss();
                } else if (const auto* error = model.panel->as<Panel::Error>(); error && model.isPresented.get()) {
                    errorsShown.push_back(error->info.title);
                    error->onDismiss();
                }
                return false;
            },
            30);
        EXPECT_TRUE(done) << "the page got no answer";
        if (!done) return {};
        const auto& script = webView->evaluatedScripts().back();
        auto open = script.find("('");
        auto argument = platform::base64Decode(script.substr(open + 2, script.size() - open - 4));
        return {script.substr(0, open), argument ? argument->toString() : "<not Base64>"};
    }
};

const json kCreate = {{"origin", "https://login.example.com"},
                      {"request",
                       {{"challenge", "AQIDBA"},
                        {"rp", {{"id", "example.com"}, {"name", "Example"}}},
                        {"user", {{"id", "CQkJ"}, {"name", "alice"}, {"displayName", "Alice"}}},
                        {"pubKeyCredParams", json::array({{{"type", "public-key"}, {"alg", -7}}})},
                        {"authenticatorSelection", {{"residentKey", "required"}, {"userVerification", "required"}}},
                        {"attestation", "direct"}}}};

json getRequest(const std::string& credentialId) {
    return {{"origin", "https://login.example.com"},
            {"request",
             {{"challenge", "BQYHCA"},
              {"rpId", "example.com"},
              {"allowCredentials", json::array({{{"type", "public-key"}, {"id", credentialId}}})},
              {"userVerification", "required"}}}};
}

json clientData(const json& response) {
    auto bytes = platform::fido::base64urlDecode(response["response"]["clientDataJSON"].get<std::string>());
    EXPECT_TRUE(bytes);
    return json::parse(std::string(bytes->begin(), bytes->end()));
}

TEST_F(WebAuthnEndToEnd, ARegistrationAndThenAnAuthenticationWithTheKeysPIN) {
    softkey::SoftKeyConfig config;
    config.pin = "4321";
    useKey(config);

    post("__webauthn_create__", kCreate);
    auto [created, createdJSON] = runUntilAnswered("4321");
    ASSERT_EQ(created, "__webauthn_callback__") << createdJSON;
    auto registration = json::parse(createdJSON);
    EXPECT_EQ(registration["type"], "public-key");
    auto data = clientData(registration);
    EXPECT_EQ(data["type"], "webauthn.create");
    EXPECT_EQ(data["challenge"], "AQIDBA");
    EXPECT_EQ(data["origin"], "https://login.example.com");
    ASSERT_EQ(key->credentials().size(), 1u);
    EXPECT_EQ(pinsTyped.size(), 1u);

    post("__webauthn_get__", getRequest(registration["id"].get<std::string>()));
    auto [got, gotJSON] = runUntilAnswered("4321");
    ASSERT_EQ(got, "__webauthn_callback__") << gotJSON;
    auto authentication = json::parse(gotJSON);
    EXPECT_EQ(authentication["id"], registration["id"]);
    EXPECT_EQ(clientData(authentication)["type"], "webauthn.get");
    EXPECT_EQ(clientData(authentication)["challenge"], "BQYHCA");
    EXPECT_FALSE(coordinator->fidoUI()->model()->isPresented.get());
}

// "a note the page keeps with the credential: 0123456789" in base64url.
const std::string kBlob = "YSBub3RlIHRoZSBwYWdlIGtlZXBzIHdpdGggdGhlIGNyZWRlbnRpYWw6IDAxMjM0NTY3ODk";

// A page's create asking for prf and a large blob, and then its get
// evaluating prf and reading the blob: the results come back in the JSON the
// page receives, byte for byte what the key's secrets give.
TEST_F(WebAuthnEndToEnd, APageGetsPRFAndLargeBlobResultsThroughTheBridge) {
    softkey::SoftKeyConfig config;
    config.pin = "4321";
    config.extensions = {"hmac-secret", "largeBlobKey"};
    config.maxSerializedLargeBlobArray = 1024;
    useKey(config);
    auto create = kCreate;
    create["request"]["extensions"] = {{"prf", {{"eval", {{"first", "AQID"}}}}},
                                       {"largeBlob", {{"support", "required"}}}};
    post("__webauthn_create__", create);
    auto [created, createdJSON] = runUntilAnswered("4321");
    ASSERT_EQ(created, "__webauthn_callback__") << createdJSON;
    auto registration = json::parse(createdJSON);
    EXPECT_EQ(registration["clientExtensionResults"],
              json({{"prf", {{"enabled", true}}}, {"largeBlob", {{"supported", true}}}}));
    auto authenticatorData = platform::fido::base64urlDecode(
        registration["response"]["authenticatorData"].get<std::string>());
    ASSERT_TRUE(authenticatorData);
    const std::string hmacSecretOutput = "\xA1\x6Bhmac-secret\xF5";
    EXPECT_EQ(std::string(authenticatorData->end() - 14, authenticatorData->end()), hmacSecretOutput);
    ASSERT_EQ(key->credentials().size(), 1u);
    const auto credential = key->credentials().front();
    EXPECT_EQ(credential.largeBlobKey.size(), 32u);

    auto get = getRequest(registration["id"].get<std::string>());
    get["request"]["extensions"] = {{"prf", {{"eval", {{"first", "AQID"}}}}}, {"largeBlob", {{"write", kBlob}}}};
    post("__webauthn_get__", get);
    auto [written, writtenJSON] = runUntilAnswered("4321");
    ASSERT_EQ(written, "__webauthn_callback__") << writtenJSON;
    auto results = json::parse(writtenJSON)["clientExtensionResults"];
    EXPECT_EQ(results["largeBlob"], json({{"written", true}}));
    // prf's first result: HMAC-SHA-256 under the credential's random key for
    // verified users of SHA-256("WebAuthn PRF", 0, the input 01 02 03).
    softkey::Bytes salted{'W', 'e', 'b', 'A', 'u', 't', 'h', 'n', ' ', 'P', 'R', 'F', 0, 1, 2, 3};
    const auto expected = softkey::hmacSha256(credential.credRandomWithUV, softkey::sha256(salted));
    EXPECT_EQ(results["prf"], json({{"results", {{"first", platform::fido::base64urlEncode(expected)}}}}));

    get["request"]["extensions"] = {{"largeBlob", {{"read", true}}}};
    post("__webauthn_get__", get);
    auto [read, readJSON] = runUntilAnswered("4321");
    ASSERT_EQ(read, "__webauthn_callback__") << readJSON;
    EXPECT_EQ(json::parse(readJSON)["clientExtensionResults"], json({{"largeBlob", {{"blob", kBlob}}}}));
}

TEST_F(WebAuthnEndToEnd, AWrongPINIsAskedAgainWithTheAttemptsLeftThenTheRightOneWorks) {
    softkey::SoftKeyConfig config;
    config.pin = "4321";
    useKey(config);
    post("__webauthn_create__", kCreate);
    auto& model = *coordinator->fidoUI()->model();
    std::optional<std::int64_t> retriesShown;
    bool done = platform::RunLoop::main().runUntil(
        [&] {
            if (!webView->evaluatedScripts().empty()) return true;
            const auto* prompt = model.panel->as<Panel::PIN>();
            if (prompt && model.isPresented.get() && !model.submittingForm.get()) {
                if (prompt->config.retries) retriesShown = prompt->config.retries;
                prompt->onSubmit(retriesShown ? "4321" : "0000");
            } else if (const auto* success = model.panel->as<Panel::Success>(); success && model.isPresented.get()) {
                success->onDismiss();
            }
            return false;
        },
        30);
    ASSERT_TRUE(done);
    EXPECT_EQ(retriesShown, 7);
    EXPECT_EQ(webView->evaluatedScripts().back().rfind("__webauthn_callback__('", 0), 0u);
}

TEST_F(WebAuthnEndToEnd, ARequestForAnotherSiteIsRefusedWithoutTouchingTheKey) {
    useKey({});
    auto request = kCreate;
    request["request"]["rp"]["id"] = "other.example.org";
    post("__webauthn_create__", request);
    auto [function, message] = runUntilAnswered("");
    EXPECT_EQ(function, "__webauthn_error__");
    EXPECT_EQ(errorsShown.size(), 1u);
    for (const auto& command : key->commandsSeen()) {
        EXPECT_NE(command.command, 0x01) << "the key was asked to make a credential";
    }
    EXPECT_TRUE(key->credentials().empty());
}

// The same, with the user at the floating window: the robot types the PIN
// into the PIN panel's field and presses Return, and the success panel goes
// by itself after its two seconds.
TEST_F(WebAuthnEndToEnd, ThroughTheRealPanelsTheRobotTypesThePINAndTheSuccessPanelGoesByItself) {
    softkey::SoftKeyConfig config;
    config.pin = "4321";
    useKey(config);
    post("__webauthn_create__", kCreate);
    int typed = 0;
    bool done = platform::RunLoop::main().runUntil(
        [&] {
            if (!webView->evaluatedScripts().empty()) return true;
            const auto& window = coordinator->fidoUI()->alertWindow()->panel();
            if (!window || !window->contentViewController()) return false;
            auto hosting = std::dynamic_pointer_cast<platform::declarative::HostingView>(
                window->contentViewController()->view());
            if (!hosting) return false;
            testkit::ViewRobot robot(hosting->host());
            const auto& model = *coordinator->fidoUI()->model();
            if (robot.exists("pin_input_field") && !model.submittingForm.get()) {
                EXPECT_TRUE(robot.focus("pin_input_field"));
                robot.type("4321");
                EXPECT_TRUE(robot.pressReturn());
                ++typed;
            }
            return false;
        },
        30);
    ASSERT_TRUE(done) << "the page got no answer";
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(webView->evaluatedScripts().back().rfind("__webauthn_callback__('", 0), 0u);
    EXPECT_EQ(key->credentials().size(), 1u);
    // The window went with the ceremony.
    EXPECT_EQ(coordinator->fidoUI()->alertWindow()->panel(), nullptr);
}

}  // namespace
