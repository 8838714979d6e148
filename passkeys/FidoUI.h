#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/fido/KeyClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/tasks/Task.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>

namespace platform::fido {
class KeyClientError;
}

// The passkey ceremony interface: one FIDO2 registration or authentication at
// a time against the wired security key, with its panels in a floating
// window. Its nested types are defined in their own headers (ceremony/,
// transport/, panels/). Main thread only.
class ORVEXSDKKIT_EXPORT FidoUI : public std::enable_shared_from_this<FidoUI> {
public:
    struct ErrorInfo;
    class Error;
    struct ActiveSession;
    class TransportControllerProtocol;
    class TransportController;
    class PanelModel;
    class Presenter;
    class AlertWindow;
    enum class UVRetryChoice : int;
    class PanelView;
    // The panels and their pieces (panels/).
    struct PanelHeader;
    struct PrimaryButton;
    struct SecondaryButton;
    struct CancelButton;
    struct ValidationText;
    struct ShakeEffect;
    struct ShakeModifier;
    template <class Field>
    struct PINFieldRow;
    struct PINConfirmationPanel;
    struct PINEntryPanel;
    struct CreatePINPanel;
    struct ChangePINPanel;
    struct FingerprintPanel;
    struct FingerprintRetryPanel;
    struct FingerprintLockedPanel;
    struct WaitingForKeyPanel;
    struct ProcessingPanel;
    struct TouchPromptPanel;
    struct CredentialPickerPanel;
    struct CredentialRow;
    struct ErrorPanel;
    struct SuccessPanel;

    // Makes the transport of one ceremony, for the page's origin.
    using TransportFactory =
        std::function<std::shared_ptr<TransportControllerProtocol>(const platform::fido::WebAuthnOrigin& origin)>;

    // The localised wording of how many PIN or fingerprint attempts are left
    // (panels/AttemptsRemainingText.cpp).
    static std::string attemptsRemainingText(std::int64_t count);

    // The message line of the PIN set-up and change forms: the ceremony's
    // error, else the minimum-length rule, else whether the repetition
    // matches (panels/PINComponents.cpp).
    static std::optional<std::string> pinValidationMessage(const std::optional<std::string>& errorMessage,
                                                           const std::string& pin, const std::string& confirmation,
                                                           std::int64_t minLength);
    static std::string pinMinimumLengthMessage(std::int64_t minLength);

    // Ceremonies on the system's security keys.
    static std::shared_ptr<FidoUI> create(platform::fido::PublicSuffixPredicate isPublicSuffix);
    // Ceremonies on the transports `transportFactory` makes (another key
    // client, a test's).
    static std::shared_ptr<FidoUI> create(platform::fido::PublicSuffixPredicate isPublicSuffix,
                                          TransportFactory transportFactory);
    FidoUI(const FidoUI&) = delete;
    FidoUI& operator=(const FidoUI&) = delete;
    ~FidoUI();

    // Ends the panel wait in progress without an answer and shuts the key's
    // transport down; the ceremony then ends by itself, normally cancelled.
    // Does nothing visible while no ceremony runs. Never fails.
    platform::Task<void> cancel();

    // What the web bridge runs: one ceremony each, queued behind every
    // earlier one of this facade. They return the response or fail with
    // FidoUI::Error. `host` is the page's host, which names the site in the
    // panels when it is not blank.
    platform::Task<platform::fido::RegistrationResponse> register_(platform::fido::RegistrationOptions options,
                                                                   platform::fido::WebAuthnOrigin origin,
                                                                   std::optional<std::string> host);
    platform::Task<platform::fido::AuthenticationResponse> authenticate(platform::fido::AuthenticationOptions options,
                                                                        platform::fido::WebAuthnOrigin origin,
                                                                        std::optional<std::string> host);

    // Runs `operation` on the main thread once every operation queued before
    // it has completed, and gives its outcome unchanged. Cancelling the
    // caller cancels the facade's ceremony (cancel()), never the operation as
    // a task; the caller still gets the outcome once the operation has ended.
    // Defined for registration and authentication responses.
    template <class Response>
    platform::Task<Response> runCeremony(std::function<platform::Task<Response>()> operation);

    // The first text that is not blank once trimmed of space separators and
    // tabs at both ends, trimmed; the empty text when none is.
    static std::string firstNonBlank(const std::vector<std::optional<std::string>>& texts);

    const std::shared_ptr<PanelModel>& model() const { return model_; }
    const std::shared_ptr<Presenter>& presenter() const { return presenter_; }
    const std::shared_ptr<AlertWindow>& alertWindow() const { return alertWindow_; }
    // The transport of the ceremony in progress.
    const std::shared_ptr<TransportControllerProtocol>& activeTransport() const { return activeTransport_; }

private:
    FidoUI(platform::fido::PublicSuffixPredicate isPublicSuffix, TransportFactory transportFactory);

    // One ceremony between its first and last step: its own transport, the
    // window shown for exactly as long as `drive` runs with that transport.
    template <class Response>
    platform::Task<Response> withCeremonyWindow(
        platform::fido::WebAuthnOrigin origin,
        std::function<platform::Task<Response>(std::shared_ptr<TransportControllerProtocol>)> drive);
    static platform::Task<void> cancelIfAlive(std::weak_ptr<FidoUI> facade);

    platform::fido::PublicSuffixPredicate isPublicSuffix_;
    TransportFactory transportFactory_;
    std::shared_ptr<PanelModel> model_;
    std::shared_ptr<Presenter> presenter_;
    std::shared_ptr<AlertWindow> alertWindow_;
    std::shared_ptr<TransportControllerProtocol> activeTransport_;
    // Completes when the ceremony queued last has completed.
    std::optional<platform::TaskHandle<void>> ceremonyTail_;
};
