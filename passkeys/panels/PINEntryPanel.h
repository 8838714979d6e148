#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// Asks for the key's PIN. A rejected PIN comes back as a new configuration
// with an error: a panel still on screen then shakes its input, clears and
// masks it and focuses it again.
struct ORVEXSDKKIT_EXPORT FidoUI::PINEntryPanel {
    enum class Field : std::int32_t { pin };
    struct ORVEXSDKKIT_EXPORT State {
        std::string pinText;
        bool isPinVisible = false;
        std::int64_t shakeCount = 0;
        std::optional<Field> focusedField;
        ~State();
    };

    FidoUI::PanelModel::PINConfig config;
    bool isLoading = false;
    std::function<void(std::string pin)> onSubmit;
    std::function<void()> onCancel;

    State initialState() const;
    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
