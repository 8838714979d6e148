// A passkey ceremony against the software key, with a person at the real
// floating window: the PIN is typed into the PIN panel with real key presses
// and Return, and the registration succeeds. Real threads answer, so the
// main loop runs on the system clock; the bounds only stop a hang.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/web/WebView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

#include "gtk/DesktopUser.h"
#include "passkeys/BridgeFixture.h"
#include <OrvexSDKKit/testing/softkey/SoftKey.h>
#include "passkeys/SoftKeyFidoUI.h"
#include "gtk/PresentingTest.h"

namespace {

using gtktest::DesktopUser;

class PinPanelOnTheDisplay : public gtktest::PresentingTest {
protected:
    void SetUp() override {
        gtktest::PresentingTest::SetUp();
        softkey::SoftKeyConfig config;
        config.pin = "4321";
        key = std::make_shared<softkey::SoftKey>(config);
        devices = std::make_shared<softkey::SoftKeyDevices>(key);
        auto facade = passkeystest::fidoUIOverSoftKey(devices);
        coordinator = VXWebAuthnCoordinator::create(std::make_shared<passkeystest::RecordingLogger>(), facade);
        coordinator->addScriptMessageHandlers(*webView->userContentController());
    }
    void TearDown() override {
        coordinator->removeScriptMessageHandlers(*webView->userContentController());
        auto cancelled = platform::spawn(coordinator->fidoUI()->cancel());
        orvex::gtk::runUntil([&] { return cancelled.isFinished(); }, 20);
        gtktest::PresentingTest::TearDown();
    }

    // The hosting view of the PIN panel, once the floating window shows it.
    std::shared_ptr<platform::declarative::HostingView> pinPanel() const {
        const auto& window = coordinator->fidoUI()->alertWindow()->panel();
        if (!window || !window->isVisible() || !window->contentViewController()) return nullptr;
        auto hosting = std::dynamic_pointer_cast<platform::declarative::HostingView>(
            window->contentViewController()->view());
        if (!hosting || !hosting->host()->root() || !hosting->host()->root()->findIdentifier("pin_input_field"))
            return nullptr;
        return hosting;
    }

    std::shared_ptr<softkey::SoftKey> key;
    std::shared_ptr<softkey::SoftKeyDevices> devices;
    std::shared_ptr<VXWebAuthnCoordinator> coordinator;
    std::shared_ptr<platform::WebView> webView = std::make_shared<platform::WebView>();
};

const nlohmann::json kCreate = {
    {"origin", "https://login.example.com"},
    {"request",
     {{"challenge", "AQIDBA"},
      {"rp", {{"id", "example.com"}, {"name", "Example"}}},
      {"user", {{"id", "CQkJ"}, {"name", "alice"}, {"displayName", "Alice"}}},
      {"pubKeyCredParams", nlohmann::json::array({{{"type", "public-key"}, {"alg", -7}}})},
      {"authenticatorSelection", {{"residentKey", "required"}, {"userVerification", "required"}}},
      {"attestation", "direct"}}}};

}  // namespace

TEST_F(PinPanelOnTheDisplay, APersonTypesThePINAndPressesReturnAndTheRegistrationSucceeds) {
    auto body = platform::base64Encode(platform::Data::fromString(kCreate.dump()));
    webView->userContentController()->deliver(
        {"__webauthn_create__", platform::PropertyListValue(body), {true, {"https", "login.example.com", 0}}, webView});
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return pinPanel() != nullptr; }, 30)) << "no PIN panel came up";
    auto hosting = pinPanel();
    auto window = hosting->window();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    EXPECT_TRUE(DesktopUser::screenshot(*window, "presenter-pin-panel"));
    // The person clicks into the PIN field, types the PIN and presses Return.
    auto field = hosting->host()->root()->findIdentifier("pin_input_field");
    const auto middle = hosting->convertPointToView({field->frame.midX(), field->frame.midY()}, nullptr);
    DesktopUser::clickAt(*window, middle);
    DesktopUser::type("4321");
    DesktopUser::key("Return");
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return !webView->evaluatedScripts().empty(); }, 30))
        << "the page got no answer";
    EXPECT_EQ(webView->evaluatedScripts().back().rfind("__webauthn_callback__('", 0), 0u)
        << webView->evaluatedScripts().back().substr(0, 60);
    EXPECT_EQ(key->credentials().size(), 1u);
    // The success panel goes by itself after its two seconds, and the window with it.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return coordinator->fidoUI()->alertWindow()->panel() == nullptr; }, 10));
}
