#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>
#include <OrvexSDKKit/platform/declarative/Observable.h>

// The one piece of state the passkey window shows. Ceremony steps decide what
// is shown by assigning `panel`; a panel answers only by calling one of the
// actions stored in it. Main thread only.
class ORVEXSDKKIT_EXPORT FidoUI::PanelModel {
public:
    enum class PanelKind : std::int32_t {
        waitingForKey,
        processing,
        touch,
        pin,
        createPIN,
        changePIN,
        pinCreated,
        pinChanged,
        fingerprint,
        fingerprintRetry,
        fingerprintLocked,
        credentialPicker,
        error,
        success,
    };
    enum class Operation : std::int32_t { registration, authentication };

    struct PINConfig {
        std::int64_t minLength = 4;
        std::optional<std::string> errorMessage;
        std::optional<std::int64_t> retries;
        std::optional<std::string> initialPIN;
        bool operator==(const PINConfig&) const = default;
    };
    struct CreatePINConfig {
        std::int64_t minLength = 4;
        std::optional<std::string> errorMessage;
        bool operator==(const CreatePINConfig&) const = default;
    };
    struct ChangePINConfig {
        std::int64_t minLength = 4;
        std::optional<std::string> errorMessage;
        bool operator==(const ChangePINConfig&) const = default;
    };
    // One entry of the credential picker; identified by `id`.
    struct Credential {
        std::vector<std::uint8_t> id;
        std::string name;
        std::optional<std::string> displayName;
        bool operator==(const Credential&) const = default;
    };

    // Called by a view on the main thread when the user does the named thing.
    using Action = std::function<void()>;

    // What is shown, with its data and actions. Panels have no equality:
    // compare kind().
    struct Panel {
        struct WaitingForKey {
            std::optional<Action> onCancel;
        };
        struct Processing {};
        struct Touch {
            Action onCancel;
        };
        struct PIN {
            PINConfig config;
            std::function<void(std::string pin)> onSubmit;
            Action onCancel;
        };
        struct CreatePIN {
            CreatePINConfig config;
            std::function<void(std::string newPIN)> onSubmit;
            Action onCancel;
        };
        struct ChangePIN {
            ChangePINConfig config;
            std::function<void(std::string currentPIN, std::string newPIN)> onSubmit;
            Action onCancel;
        };
        struct PINCreated {
            Action onContinue;
        };
        struct PINChanged {
            Action onContinue;
        };
        struct Fingerprint {
            Action onCancel;
            // Absent: the panel offers no PIN button.
            std::optional<Action> onUsePIN;
        };
        struct FingerprintRetry {
            std::string errorMessage;
            // Fingerprint attempts left.
            std::int64_t retries = 0;
            Action onRetryUV;
            Action onUsePIN;
            Action onCancel;
        };
        struct FingerprintLocked {
            Action onUsePIN;
            Action onCancel;
        };
        struct CredentialPicker {
            std::vector<Credential> credentials;
            // The index of the chosen entry in `credentials`.
            std::function<void(std::size_t index)> onSelect;
            Action onCancel;
        };
        struct Error {
            FidoUI::ErrorInfo info;
            std::optional<Action> onRetry;
            Action onDismiss;
        };
        struct Success {
            Operation operation = Operation::registration;
            bool wasWired = true;
            Action onDismiss;
        };

        // In the order of PanelKind.
        using Value = std::variant<WaitingForKey, Processing, Touch, PIN, CreatePIN, ChangePIN, PINCreated, PINChanged,
                                   Fingerprint, FingerprintRetry, FingerprintLocked, CredentialPicker, Error, Success>;

        template <class Case>
        requires(!std::is_same_v<std::remove_cvref_t<Case>, Panel> && std::is_constructible_v<Value, Case&&>)
            Panel(Case&& value)
            : value(std::forward<Case>(value)) {}  // NOLINT: a case is a panel

        PanelKind kind() const { return static_cast<PanelKind>(value.index()); }
        template <class Case>
        const Case* as() const {
            return std::get_if<Case>(&value);
        }

        Value value;
    };

    PanelModel() = default;
    PanelModel(const PanelModel&) = delete;
    PanelModel& operator=(const PanelModel&) = delete;

    // Puts every field back to its initial value.
    void reset();

    // Whether the window shows a panel.
    platform::Observable<bool> isPresented{false};
    // Every assignment notifies: a panel holds actions and cannot be compared.
    platform::Observable<Panel> panel{Panel::Processing{}, platform::ObservationPolicy::notifyEveryAssignment};
    // Chooses the wording of the panel headers.
    platform::Observable<Operation> operation{Operation::registration};
    platform::Observable<std::string> serviceName{std::string()};
    // The form whose submission is in flight: it shows its primary button busy.
    platform::Observable<std::optional<PanelKind>> submittingForm{std::nullopt};
};
