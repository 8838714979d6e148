#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// Sets a first PIN: the new PIN twice, checked against each other and the
// key's minimum length. A new error from the owner clears both entries.
struct ORVEXSDKKIT_EXPORT FidoUI::CreatePINPanel {
    enum class Field : std::int32_t { newPin, repeatPin };
    struct ORVEXSDKKIT_EXPORT State {
        std::string newPin;
        std::string repeatPin;
        bool isNewPinVisible = false;
        bool isRepeatPinVisible = false;
        std::optional<Field> focusedField;
        ~State();
    };

    FidoUI::PanelModel::CreatePINConfig config;
    bool isLoading = false;
    std::function<void(std::string newPIN)> onSubmit;
    std::function<void()> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};

// Replaces the PIN: the current one, then the new one twice. The new PIN may
// equal the current one; the key judges.
struct ORVEXSDKKIT_EXPORT FidoUI::ChangePINPanel {
    enum class Field : std::int32_t { currentPin, newPin, repeatPin };
    struct ORVEXSDKKIT_EXPORT State {
        std::string currentPin;
        std::string newPin;
        std::string repeatPin;
        bool isCurrentPinVisible = false;
        bool isNewPinVisible = false;
        bool isRepeatPinVisible = false;
        std::optional<Field> focusedField;
        ~State();
    };

    FidoUI::PanelModel::ChangePINConfig config;
    bool isLoading = false;
    std::function<void(std::string currentPIN, std::string newPIN)> onSubmit;
    std::function<void()> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
