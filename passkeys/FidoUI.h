#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::fido {
class KeyClientError;
}

// The passkey ceremony interface: one FIDO2 registration or authentication at
// a time against the wired security key. Its nested types are defined in
// their own headers (ceremony/, transport/).
class ORVEXSDKKIT_EXPORT FidoUI {
public:
    struct ErrorInfo;
    class Error;
    struct ActiveSession;
    class TransportControllerProtocol;
    class TransportController;
    class PanelModel;
    class Presenter;
    enum class UVRetryChoice : int;
    class PanelView;
    class AlertWindow;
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
};
