#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/web/WebView.h>

#include "BridgeFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

namespace {

using namespace passkeystest;
using nlohmann::json;
using platform::fido::AuthenticationResponse;

const platform::SecurityOrigin kFrame{"https", "example.com", 0};

std::string requestJSON(const std::string& origin, const json& options) {
    return json{{"origin", origin}, {"request", options}}.dump();
}
const json kGetOptions = {{"challenge", "AQID"}, {"rpId", "example.com"}};
const json kCreateOptions = {{"challenge", "AQID"},
                             {"rp", {{"id", "example.com"}, {"name", "Example"}}},
                             {"user", {{"id", "CQgH"}, {"name", "zoe"}, {"displayName", "Zoë"}}},
                             {"pubKeyCredParams", json::array({{{"type", "public-key"}, {"alg", -7}}})}};

class WebAuthnHandlerTest : public FacadeFixture {
protected:
    VXWebAuthnHandler handler{facade};
};

struct RefusedCase {
    std::string label;
    std::string request;
    platform::SecurityOrigin frame = kFrame;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class WebAuthnHandlerRefusal : public WebAuthnHandlerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WebAuthnHandlerRefusal, FailsBeforeAnyCeremony) {
    plugInKey();
    auto handling = time.start(handler.handleGet(platform::Data::fromString(GetParam().request), GetParam().frame));
    ASSERT_TRUE(handling.isFinished());
    EXPECT_ANY_THROW(handling.result());
    EXPECT_TRUE(transportOrigins.empty());
    EXPECT_TRUE(keys->clients().empty());
    EXPECT_FALSE(model().isPresented.get());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WebAuthnHandlerRefusal,
    ::testing::Values(RefusedCase{"not_JSON", "{origin"}, RefusedCase{"not_an_object", "[1]"},
                      RefusedCase{"no_origin", json{{"request", kGetOptions}}.dump()},
                      RefusedCase{"origin_not_a_text", json{{"origin", 1}, {"request", kGetOptions}}.dump()},
                      RefusedCase{"options_named_publicKey",
                                  json{{"origin", "https://example.com"}, {"publicKey", kGetOptions}}.dump()},
                      RefusedCase{"options_without_challenge",
                                  requestJSON("https://example.com", json{{"rpId", "example.com"}})},
                      RefusedCase{"another_host", requestJSON("https://evil.example", kGetOptions)},
                      RefusedCase{"another_scheme", requestJSON("http://example.com", kGetOptions)},
                      RefusedCase{"another_port", requestJSON("https://example.com:8443", kGetOptions)},
                      RefusedCase{"lookalike_text", requestJSON("https://example.com.evil.example", kGetOptions)},
                      RefusedCase{"no_host", requestJSON("https://", kGetOptions), {"https", "", 0}},
                      RefusedCase{"user_information", requestJSON("https://user:pass@example.com", kGetOptions)},
                      RefusedCase{"path", requestJSON("https://example.com/login", kGetOptions)},
                      RefusedCase{"query", requestJSON("https://example.com?next=1", kGetOptions)},
                      RefusedCase{"fragment", requestJSON("https://example.com#top", kGetOptions)},
                      RefusedCase{"not_a_secure_context",
                                  requestJSON("http://example.com", kGetOptions),
                                  {"http", "example.com", 0}}),
    testkit::NamedBy<&RefusedCase::label>());

TEST_F(WebAuthnHandlerTest, OriginsAreComparedByTheirPartsNotAsText) {
    plugInKey();
    // Upper case and the default port written out are the same origin.
    auto handling = time.start(
        handler.handleGet(platform::Data::fromString(requestJSON("HTTPS://Example.COM:443", kGetOptions)), kFrame));
    time.advance(0.1);
    ASSERT_EQ(transportOrigins.size(), 1u);
    EXPECT_EQ(transportOrigins[0].origin, "https://example.com");
    finishAuthentication({AuthenticationResponse{{1, 2}, std::nullopt}});
    acknowledgeSuccess();
    auto response = json::parse(handling.result());
    EXPECT_EQ(response["id"], "AQI");
    EXPECT_EQ(response["type"], "public-key");
    // Compact, in the form's own order.
    EXPECT_EQ(handling.result().find(' '), std::string::npos);
    EXPECT_EQ(handling.result().rfind("{\"id\":", 0), 0u);
}

TEST_F(WebAuthnHandlerTest, ARegistrationAnswersTheResponseJSONAndNamesTheSiteByTheFrameHost) {
    plugInKey();
    auto handling = time.start(
        handler.handleCreate(platform::Data::fromString(requestJSON("https://example.com", kCreateOptions)), kFrame));
    time.advance(0.1);
    EXPECT_EQ(model().serviceName.get(), "example.com");
    ASSERT_EQ(client().registrations.size(), 1u);
    EXPECT_EQ(client().registrations[0].options.user.displayName, "Zoë");
    finishRegistration({7});
    acknowledgeSuccess();
    auto response = json::parse(handling.result());
    EXPECT_EQ(response["rawId"], "Bw");
}

// The options read from the request's own parse are those that writing
// them out and reading that text gives, and so are the failures.
TEST(VXWebAuthnHandlerRequests, ReadTheOptionsFromTheOneParseOfTheRequest) {
    const auto create = platform::Data::fromString(requestJSON("https://example.com", kCreateOptions));
    const auto created = VXWebAuthnHandler::readCreationRequest(create);
    const auto createdFromText = platform::fido::readCreationOptionsJSON(
        VXWebAuthnHandler::readRequest(create).optionsJSON);
    EXPECT_EQ(created.origin, "https://example.com");
    EXPECT_EQ(created.options.challenge, createdFromText.challenge);
    EXPECT_EQ(created.options.user.id, createdFromText.user.id);
    EXPECT_EQ(created.options.user.displayName, "Zoë");
    EXPECT_EQ(created.options.rp.id, createdFromText.rp.id);
    ASSERT_EQ(created.options.pubKeyCredParams.size(), 1u);
    EXPECT_EQ(created.options.pubKeyCredParams[0].alg, -7);

    const auto get = platform::Data::fromString(requestJSON("https://example.com", kGetOptions));
    const auto got = VXWebAuthnHandler::readGetRequest(get);
    EXPECT_EQ(got.options.challenge, (platform::fido::Bytes{1, 2, 3}));
    EXPECT_EQ(got.options.rpId, std::optional<std::string>("example.com"));

    auto failure = [](auto read) {
        try {
            read();
        } catch (const platform::fido::WebAuthnJSONError& error) {
            return std::string(error.what());
        }
        return std::string("(read)");
    };
    for (const std::string& request : {std::string("{origin"), requestJSON("https://example.com", json{{"rp", 1}}),
                                       requestJSON("https://example.com", json::array())}) {
        const auto bytes = platform::Data::fromString(request);
        EXPECT_EQ(failure([&] { VXWebAuthnHandler::readCreationRequest(bytes); }), failure([&] {
                      platform::fido::readCreationOptionsJSON(VXWebAuthnHandler::readRequest(bytes).optionsJSON);
                  }))
            << request;
        EXPECT_EQ(failure([&] { VXWebAuthnHandler::readGetRequest(bytes); }), failure([&] {
                      platform::fido::readRequestOptionsJSON(VXWebAuthnHandler::readRequest(bytes).optionsJSON);
                  }))
            << request;
    }
}

TEST(VXWebAuthnHandlerErrors, HaveTheirFixedDescriptions) {
    auto error = VXWebAuthnHandler::Errors::make(VXWebAuthnHandler::Errors::Code::dataToStringConversion);
    EXPECT_EQ(error.error()->localizedDescription(), "Data to String conversion failed");
    EXPECT_EQ(error.error()->domain(), "OrvexSDKKit.VXWebAuthnHandler.Errors");
}

// The coordinator in a web view whose page the test plays.
class WebAuthnCoordinatorTest : public FacadeFixture {
protected:
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<VXWebAuthnCoordinator> coordinator = VXWebAuthnCoordinator::create(logger, facade);
    std::shared_ptr<platform::WebView> webView = std::make_shared<platform::WebView>();
    platform::UserContentController& controller = *webView->userContentController();

    void SetUp() override { coordinator->addScriptMessageHandlers(controller); }
    void TearDown() override {
        coordinator->removeScriptMessageHandlers(controller);
        FacadeFixture::TearDown();
    }

    void post(const std::string& name, std::optional<platform::PropertyListValue> body,
              platform::FrameInfo frame = {true, kFrame}) {
        controller.deliver({name, std::move(body), frame, webView});
        time.run();
    }
    void postRequest(const std::string& name, const std::string& request) {
        post(name, platform::PropertyListValue(platform::base64Encode(platform::Data::fromString(request))));
    }
    // The page's answers: function name and decoded argument.
    std::vector<std::pair<std::string, std::string>> answers() const {
        std::vector<std::pair<std::string, std::string>> result;
        for (const auto& script : webView->evaluatedScripts()) {
            auto open = script.find("('");
            auto close = script.rfind("')");
            EXPECT_NE(open, std::string::npos) << script;
            auto argument = platform::base64Decode(script.substr(open + 2, close - open - 2));
            EXPECT_TRUE(argument) << script;
            result.emplace_back(script.substr(0, open), argument ? argument->toString() : "");
        }
        return result;
    }
    bool loggedFailure() const {
        for (const auto& line : logger->lines) {
            if (line.message.rfind("WebAuthn: WebAuthn operation failed: ", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(WebAuthnCoordinatorTest, HandlersAreRegisteredOnceUntilRemoved) {
    EXPECT_EQ(controller.scriptMessageHandlerNames().size(), 3u);
    coordinator->addScriptMessageHandlers(controller);
    platform::UserContentController other;
    coordinator->addScriptMessageHandlers(other);
    EXPECT_TRUE(other.scriptMessageHandlerNames().empty());
    coordinator->removeScriptMessageHandlers(controller);
    EXPECT_TRUE(controller.scriptMessageHandlerNames().empty());
    coordinator->removeScriptMessageHandlers(controller);
    coordinator->addScriptMessageHandlers(controller);
    EXPECT_EQ(controller.scriptMessageHandlerNames(),
              (std::vector<std::string>{"__webauthn_console__", "__webauthn_create__", "__webauthn_get__"}));
}

TEST_F(WebAuthnCoordinatorTest, EachCallAddsTheInterceptorAtDocumentStartForTheMainFrame) {
    coordinator->addUserScript(controller);
    coordinator->addUserScript(controller);
    ASSERT_EQ(controller.userScripts().size(), 2u);
    EXPECT_EQ(controller.userScripts()[0].source, VXWebAuthnCoordinator::interceptorScript());
    EXPECT_NE(controller.userScripts()[0].source.find("__webauthn_callback__"), std::string::npos);
    EXPECT_EQ(controller.userScripts()[0].injectionTime, platform::UserScriptInjectionTime::atDocumentStart);
    EXPECT_TRUE(controller.userScripts()[0].forMainFrameOnly);
}

TEST_F(WebAuthnCoordinatorTest, ConsoleLinesAreLoggedEscapedAndBounded) {
    post("__webauthn_console__", platform::PropertyListValue("hello Zoë"));
    post("__webauthn_console__", platform::PropertyListValue("forged\nWebAuthn: line\x1b[31m"));
    post("__webauthn_console__", platform::PropertyListValue(std::string(5000, 'x')));
    post("__webauthn_console__", platform::PropertyListValue("next\u0085line\u009b31m \u00a0\u00c2"));
    ASSERT_EQ(logger->lines.size(), 4u);
    EXPECT_EQ(logger->lines[0].message, "WebAuthn: JS: hello Zoë");
    EXPECT_EQ(logger->lines[0].level, VXLogLevel::debug);
    EXPECT_EQ(logger->lines[0].category, "Application");
    EXPECT_EQ(logger->lines[1].message, "WebAuthn: JS: forged\\nWebAuthn: line\\x1b[31m");
    EXPECT_EQ(logger->lines[2].message,
              "WebAuthn: JS: " + std::string(VXWebAuthnCoordinator::consoleLineLimit, 'x') + "…");
    // The C1 controls too; the letters beside them stay as they are.
    EXPECT_EQ(logger->lines[3].message, "WebAuthn: JS: next\\u0085line\\u009b31m \u00a0\u00c2");
    EXPECT_EQ(coordinator->ceremonyGeneration(), 0u);
}

struct BadBodyCase {
    std::string label;
    std::optional<platform::PropertyListValue> body;
};

void PrintTo(const BadBodyCase& c, std::ostream* os) { *os << c.label; }

class WebAuthnCoordinatorBadBody : public WebAuthnCoordinatorTest, public ::testing::WithParamInterface<BadBodyCase> {};

TEST_P(WebAuthnCoordinatorBadBody, IsLoggedAndLeavesTheRunningRequestAlone) {
    plugInKey();
    postRequest("__webauthn_get__", requestJSON("https://example.com", kGetOptions));
    time.advance(0.1);
    ASSERT_EQ(keys->clients().size(), 1u);
    post("__webauthn_get__", GetParam().body);
    EXPECT_TRUE(logger->logged("WebAuthn: Failed to decode message body"));
    EXPECT_EQ(coordinator->ceremonyGeneration(), 1u);
    // The first request is still current and answered.
    finishAuthentication({AuthenticationResponse{{3}, std::nullopt}});
    acknowledgeSuccess();
    auto page = answers();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].first, "__webauthn_callback__");
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, WebAuthnCoordinatorBadBody,
    ::testing::Values(BadBodyCase{"number", platform::PropertyListValue(platform::Number(std::int64_t{4}))},
                      BadBodyCase{"object", platform::PropertyListValue(platform::PropertyListValue::Dictionary{
                                                {"origin", "https://example.com"}})},
                      BadBodyCase{"none", std::nullopt},
                      BadBodyCase{"outside_the_alphabet", platform::PropertyListValue("AQID*A==")},
                      BadBodyCase{"line_break_inside", platform::PropertyListValue("AQ\nID")},
                      BadBodyCase{"padding_left_out", platform::PropertyListValue("AQI")}),
    testkit::NamedBy<&BadBodyCase::label>());

TEST_F(WebAuthnCoordinatorTest, ARegistrationIsAnsweredWithOneCallbackCarryingTheResponse) {
    plugInKey();
    postRequest("__webauthn_create__", requestJSON("https://example.com", kCreateOptions));
    time.advance(0.1);
    finishRegistration({1, 2, 3});
    acknowledgeSuccess();
    auto page = answers();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].first, "__webauthn_callback__");
    EXPECT_EQ(json::parse(page[0].second)["rawId"], "AQID");
    EXPECT_FALSE(loggedFailure());
}

TEST_F(WebAuthnCoordinatorTest, OnlyTheNewestOfTwoRequestsIsAnswered) {
    plugInKey();
    postRequest("__webauthn_get__", requestJSON("https://example.com", kGetOptions));
    time.advance(0.1);
    postRequest("__webauthn_get__", requestJSON("https://example.com", kGetOptions));
    // The first ceremony's transport was shut down: its key call ends as a
    // closed connection's does.
    client().authentications.back().producer.fail(
        platform::fido::KeyClientError(platform::fido::KeyClientError::Kind::authenticatorNotAvailable));
    time.advance(1.0);
    EXPECT_EQ(coordinator->ceremonyGeneration(), 2u);
    ASSERT_EQ(transportOrigins.size(), 2u);
    ASSERT_EQ(keys->clients().size(), 2u);
    finishAuthentication({AuthenticationResponse{{8}, std::nullopt}});
    acknowledgeSuccess();
    auto page = answers();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].first, "__webauthn_callback__");
    EXPECT_EQ(json::parse(page[0].second)["id"], "CA");
    EXPECT_FALSE(loggedFailure());
}

TEST_F(WebAuthnCoordinatorTest, ACancelledCeremonyIsAnsweredWithItsDescription) {
    postRequest("__webauthn_get__", requestJSON("https://example.com", kGetOptions));
    time.advance(1.0);
    ASSERT_EQ(kind(), FidoUI::PanelModel::PanelKind::waitingForKey);
    ASSERT_TRUE(shown<FidoUI::PanelModel::Panel::WaitingForKey>().onCancel);
    (*shown<FidoUI::PanelModel::Panel::WaitingForKey>().onCancel)();
    time.run();
    auto page = answers();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0], (std::pair<std::string, std::string>{"__webauthn_error__", "The operation was cancelled."}));
    EXPECT_TRUE(loggedFailure());
}

TEST_F(WebAuthnCoordinatorTest, AnOriginMismatchIsAnsweredWithAnErrorAndTouchesNoKey) {
    plugInKey();
    postRequest("__webauthn_get__", requestJSON("https://evil.example", kGetOptions));
    auto page = answers();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].first, "__webauthn_error__");
    EXPECT_EQ(page[0].second, VXWebAuthnHandler::Errors::description(VXWebAuthnHandler::Errors::Code::originMismatch));
    EXPECT_TRUE(keys->clients().empty());
    EXPECT_TRUE(transportOrigins.empty());
}

TEST_F(WebAuthnCoordinatorTest, MessagesFromAFrameOtherThanTheMainFrameAreRefused) {
    plugInKey();
    post("__webauthn_get__",
         platform::PropertyListValue(
             platform::base64Encode(platform::Data::fromString(requestJSON("https://example.com", kGetOptions)))),
         {false, kFrame});
    EXPECT_TRUE(logger->logged("WebAuthn: Refused a message from a frame that is not the main frame"));
    EXPECT_EQ(coordinator->ceremonyGeneration(), 0u);
    EXPECT_TRUE(webView->evaluatedScripts().empty());
    EXPECT_TRUE(transportOrigins.empty());
}

TEST_F(WebAuthnCoordinatorTest, AMessageWhoseViewIsGoneIsIgnored) {
    controller.deliver({"__webauthn_console__", platform::PropertyListValue("x"), {true, kFrame}, {}});
    EXPECT_TRUE(logger->lines.empty());
}

// The interceptor is read once per process, from the framework bundle that
// the process found first; these cases run in a process of their own that
// starts with ORVEXSDKKIT_BUNDLE_PATH naming a bundle the test made.
[[noreturn]] void rerunWithBundle(const testkit::ScratchDirectory& bundle, const std::string& test) {
    setenv("ORVEXSDKKIT_BUNDLE_PATH", bundle.path().c_str(), 1);
    std::string filter = "--gtest_filter=WebAuthnCoordinatorInOwnProcess.DISABLED_" + test;
    std::string also = "--gtest_also_run_disabled_tests";
    char* arguments[] = {const_cast<char*>("tests_passkeys"), filter.data(), also.data(), nullptr};
    execv("/proc/self/exe", arguments);
    std::_Exit(3);
}

TEST(WebAuthnCoordinatorInOwnProcess, DISABLED_ReadsTheInterceptor) { VXWebAuthnCoordinator::interceptorScript(); }

TEST(WebAuthnCoordinatorInOwnProcess, DISABLED_AddsAnEmptyInterceptor) {
    auto logger = std::make_shared<RecordingLogger>();
    auto coordinator = VXWebAuthnCoordinator::create(logger, FidoUI::create([](const std::string&) { return false; }));
    platform::UserContentController controller;
    coordinator->addUserScript(controller);
    coordinator->addUserScript(controller);
    bool right = logger->lines.size() == 2 && logger->lines[1].message == "WebAuthn interceptor JS is empty" &&
                 logger->lines[1].level == VXLogLevel::error && controller.userScripts().empty();
    std::_Exit(right ? 7 : 1);
}

TEST(WebAuthnCoordinatorDeathTest, AMissingInterceptorStopsTheProgram) {
    testkit::ScratchDirectory bundle;
    std::ofstream(bundle / "Info.plist") << "<plist><dict></dict></plist>";
    EXPECT_DEATH(rerunWithBundle(bundle, "ReadsTheInterceptor"),
                 "Failed to access WebAuthnInterceptor.js in Viz Iruvazeder plugin bundle");
}

TEST(WebAuthnCoordinatorDeathTest, AnEmptyInterceptorIsLoggedOnEveryCallAndNothingIsAdded) {
    testkit::ScratchDirectory bundle;
    std::ofstream(bundle / "Info.plist") << "<plist><dict></dict></plist>";
    std::ofstream(bundle / "WebAuthnInterceptor.js");
    EXPECT_EXIT(rerunWithBundle(bundle, "AddsAnEmptyInterceptor"), ::testing::ExitedWithCode(7), "");
}

}  // namespace
