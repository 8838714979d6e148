// The passkey bridge in a real page: the page, served over HTTPS by the
// test, calls navigator.credentials; the interceptor script, the adapter,
// the coordinator, the ceremony facade, the transport, libfido2 and the
// software key answer, and the page's own script checks what it got and
// reports it in its title. The person is played through the panel model.
// Real threads and a real web process answer, so the loop runs on the
// system clock; the bounds only stop a hang.

#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>

#include "gtk/web/PasskeyPages.h"
#include "gtk/web/WebKitPage.h"
#include "passkeys/BridgeFixture.h"
#include <OrvexSDKKit/testing/softkey/SoftKey.h>
#include "passkeys/SoftKeyFidoUI.h"

namespace {

using Panel = FidoUI::PanelModel::Panel;

// What the person does at each panel.
struct Person {
    std::string pin = "4321";
    bool cancelsAtPIN = false;
    // The person answers no panel before the coordinator has this many
    // requests: the page's answer to a request that is being replaced can
    // otherwise be on its way while the newer one is sent, and nothing in
    // the answer says which request it belongs to.
    std::uint64_t requestsBeforeAnswering = 0;
};

class PasskeyPage : public webtest::WebKitPage {
protected:
    void SetUp() override {
        webtest::WebKitPage::SetUp();
        softkey::SoftKeyConfig config;
        config.pin = "4321";
        key = std::make_shared<softkey::SoftKey>(config);
        devices = std::make_shared<softkey::SoftKeyDevices>(key);
        auto facade = passkeystest::fidoUIOverSoftKey(devices);
        coordinator = VXWebAuthnCoordinator::create(logger, facade);
        coordinator->addUserScript(*webView->userContentController());
        coordinator->addScriptMessageHandlers(*webView->userContentController());
        webtest::servePasskeyPages(*server);
    }
    void TearDown() override {
        coordinator->removeScriptMessageHandlers(*webView->userContentController());
        auto cancelled = platform::spawn(coordinator->fidoUI()->cancel());
        orvex::gtk::runUntil([&] { return cancelled.isFinished(); }, 20);
        coordinator.reset();
        webtest::WebKitPage::TearDown();
    }

    // Runs the loop, answering the panels as the person would, until the
    // page reports its outcome in its title.
    std::string runPage(const std::string& scenario, const Person& person = {}) {
        load("/passkey.html#" + scenario);
        auto& model = *coordinator->fidoUI()->model();
        orvex::gtk::runUntil(
            [&] {
                const auto text = title();
                if (text.starts_with("PASS") || text.starts_with("FAIL") || text.starts_with("ERROR")) return true;
                if (!model.isPresented.get()) return false;
                if (coordinator->ceremonyGeneration() < person.requestsBeforeAnswering) return false;
                if (const auto* prompt = model.panel->as<Panel::PIN>(); prompt && !model.submittingForm.get()) {
                    ++pinPrompts;
                    if (person.cancelsAtPIN) {
                        prompt->onCancel();
                    } else {
                        prompt->onSubmit(person.pin);
                    }
                } else if (const auto* success = model.panel->as<Panel::Success>()) {
                    success->onDismiss();
                } else if (const auto* error = model.panel->as<Panel::Error>()) {
                    errorsShown.push_back(error->info.title);
                    error->onDismiss();
                }
                return false;
            },
            90);
        return title();
    }

    std::shared_ptr<softkey::SoftKey> key;
    std::shared_ptr<softkey::SoftKeyDevices> devices;
    std::shared_ptr<passkeystest::RecordingLogger> logger = std::make_shared<passkeystest::RecordingLogger>();
    std::shared_ptr<VXWebAuthnCoordinator> coordinator;
    int pinPrompts = 0;
    std::vector<std::string> errorsShown;
};

TEST_F(PasskeyPage, ThePageRegistersAndThenSignsInWithTheSoftwareKey) {
    EXPECT_EQ(runPage("registerThenSignIn"), "PASS");
    EXPECT_EQ(key->credentials().size(), 1u);
    EXPECT_GE(pinPrompts, 1);
}

// Frames of the page's origin and another, posting requests that claim the
// top page's origin through every path there is, reach neither the
// coordinator nor the key; the top page's own registration still works.
TEST_F(PasskeyPage, RequestsFromFramesNeverReachTheKeyAndThePagesOwnStillWorks) {
    EXPECT_EQ(runPage("afterHostileFrames"), "PASS cross-origin:TypeError same-origin:TypeError");
    int makeCredentials = 0;
    for (const auto& command : key->commandsSeen()) makeCredentials += command.command == 0x01;
    EXPECT_EQ(makeCredentials, 1);
    ASSERT_EQ(key->credentials().size(), 1u);
    EXPECT_EQ(pinPrompts, 1);
}

struct RejectionCase {
    const char* name;
    const char* scenario;
    Person person;
    const char* outcome;
    std::size_t credentialsMade;
};

void PrintTo(const RejectionCase& testCase, std::ostream* out) { *out << testCase.name; }

class PasskeyPageRejection : public PasskeyPage, public ::testing::WithParamInterface<RejectionCase> {};

// A wrong PIN every time is refused by the key until it blocks further
// tries; a cancel at the PIN panel ends the ceremony; a second request
// replaces the first, which the page sees aborted while the second succeeds.
TEST_P(PasskeyPageRejection, ThePagesPromiseRejectsWithTheDOMError) {
    const auto& param = GetParam();
    EXPECT_EQ(runPage(param.scenario, param.person), param.outcome);
    EXPECT_EQ(key->credentials().size(), param.credentialsMade);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasskeyPageRejection,
    ::testing::Values(RejectionCase{"WrongPIN", "register", Person{"0000", false}, "ERROR NotAllowedError", 0},
                      RejectionCase{"Cancel", "register", Person{"4321", true}, "ERROR NotAllowedError", 0},
                      RejectionCase{"Superseded", "supersede", Person{"4321", false, 2}, "PASS AbortError", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
