#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>

#include <OrvexSDKKit/testing/FakeKeyClient.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace passkeystest {

using Model = FidoUI::PanelModel;
using Panel = Model::Panel;
using PanelKind = Model::PanelKind;

// A ceremony's objects on the virtual clock: the model and its presenter, a
// transport controller over the fake key client, the main loop run by hand.
class CeremonyFixture : public ::testing::Test {
protected:
    testkit::VirtualTime time;
    std::shared_ptr<testkit::FakeKeyClient> keys = std::make_shared<testkit::FakeKeyClient>();
    std::shared_ptr<FidoUI::TransportController> transport = FidoUI::TransportController::create(
        {"https://example.com", "example.com"}, [](const std::string& name) { return name == "com"; }, keys,
        platform::mainExecutor());
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<FidoUI::Presenter> presenter = FidoUI::Presenter::create(model);

    void TearDown() override {
        presenter->dismiss();
        time.finish(transport->shutdown());
    }

    // Plugs a key in and answers the session the controller publishes for it.
    FidoUI::ActiveSession connectKey(testkit::FakeKeyClient::Key key = testkit::FakeKeyClient::keyWithPIN()) {
        keys->plugIn(std::move(key));
        time.finish(transport->start());
        return time.finish(transport->waitForSession());
    }
    testkit::FakeWebAuthnClient& client() { return *keys->clients().back(); }

    PanelKind kind() const { return model->panel->kind(); }
    template <class Case>
    const Case& shown() const {
        auto* panel = model->panel->as<Case>();
        if (!panel) throw std::logic_error("another panel is shown");
        return *panel;
    }

    // How a finished task ended: its FidoUI error, or none when it succeeded.
    template <class T>
    static std::optional<FidoUI::Error> failureOf(const platform::TaskHandle<T>& task) {
        EXPECT_TRUE(task.isFinished());
        try {
            task.result();
        } catch (const FidoUI::Error& error) {
            return error;
        }
        return std::nullopt;
    }
    template <class T>
    static bool failedCancelled(const platform::TaskHandle<T>& task) {
        auto failure = failureOf(task);
        return failure && failure->isCancelled();
    }
    template <class T>
    static std::optional<platform::fido::KeyClientError::Kind> failedWith(const platform::TaskHandle<T>& task) {
        auto failure = failureOf(task);
        if (!failure || !failure->clientError()) return std::nullopt;
        return failure->clientError()->kind();
    }
};

}  // namespace passkeystest
