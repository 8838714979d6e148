/*
 * Lets a test drive a whole FidoUI ceremony by hand. The facade creates its transports through a
 * factory that gives them the fake key client, and work moves on when the test runs the virtual
 * clock. A typical test starts a facade call, plugs a key in, answers the newest request on the
 * newest client, then dismisses the success panel. The helpers that act on the ceremony run the
 * clock before they return, so their effects can be checked at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>

#include <OrvexSDKKit/testing/FakeKeyClient.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace passkeystest {

// Every line a component logged, in order.
struct RecordingLogger : VXLogger {
    struct Line {
        std::string message;
        VXLogLevel level;
        std::string category;
    };
    std::vector<Line> lines;
    void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                        const std::string&) override {
        // A null category is stored as an empty string, so a line logged without one is still
        // recorded.
        lines.push_back({message, level, category ? category->rawValue() : std::string()});
    }
    bool logged(const std::string& message) const {
        for (const auto& line : lines) {
            if (line.message == message) return true;
        }
        return false;
    }
};

// A ceremony facade whose transports run on the fake key client, on the
// virtual clock.
class FacadeFixture : public ::testing::Test {
protected:
    testkit::VirtualTime time;
    std::shared_ptr<testkit::FakeKeyClient> keys = std::make_shared<testkit::FakeKeyClient>();
    std::vector<platform::fido::WebAuthnOrigin> transportOrigins;
    // The factory captures this and reads keys and transportOrigins later, so both must be
    // declared above the facade: members are built in that order and destroyed in reverse.
    std::shared_ptr<FidoUI> facade = FidoUI::create(
        [](const std::string& name) { return name == "com"; },
        [this](const platform::fido::WebAuthnOrigin& origin) {
            transportOrigins.push_back(origin);
            return std::static_pointer_cast<FidoUI::TransportControllerProtocol>(FidoUI::TransportController::create(
                origin, [](const std::string& name) { return name == "com"; }, keys, platform::mainExecutor()));
        });

    void TearDown() override {
        // The ceremony is ended while the fixture's members still exist. The extra run lets tasks
        // woken by the cancel finish too.
        time.finish(facade->cancel());
        time.run();
    }

    FidoUI::PanelModel& model() const { return *facade->model(); }
    FidoUI::PanelModel::PanelKind kind() const { return model().panel->kind(); }
    template <class Case>
    const Case& shown() const {
        auto* panel = model().panel->as<Case>();
        if (!panel) throw std::logic_error("another panel is shown");
        return *panel;
    }
    // Needs a client to exist already, because back() on an empty list is undefined.
    testkit::FakeWebAuthnClient& client() { return *keys->clients().back(); }
    void plugInKey() {
        keys->plugIn(testkit::FakeKeyClient::keyWithPIN());
        time.run();
    }
    void acknowledgeSuccess() {
        // A failed ASSERT leaves only this helper, so the dismissal is skipped but the calling
        // test carries on.
        ASSERT_EQ(kind(), FidoUI::PanelModel::PanelKind::success);
        shown<FidoUI::PanelModel::Panel::Success>().onDismiss();
        time.run();
    }
    void finishRegistration(std::vector<std::uint8_t> credentialId) {
        using Status = platform::fido::CeremonyStatus<platform::fido::RegistrationResponse>;
        // Answers the newest registration request on the newest client, so the ceremony must have
        // reached the key before this is called.
        client().registrations.back().producer.yield(
            Status{Status::Finished{platform::fido::RegistrationResponse{std::move(credentialId)}}});
        time.run();
    }
    void finishAuthentication(std::vector<platform::fido::AuthenticationResponse> responses) {
        using Status = platform::fido::CeremonyStatus<std::vector<platform::fido::AuthenticationResponse>>;
        client().authentications.back().producer.yield(Status{Status::Finished{std::move(responses)}});
        time.run();
    }
};

}  // namespace passkeystest
