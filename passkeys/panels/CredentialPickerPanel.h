#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// Lets the user choose one of several passkeys: a list that shows up to
// `maxVisibleRows` rows before it scrolls.
struct ORVEXSDKKIT_EXPORT FidoUI::CredentialPickerPanel {
    std::vector<FidoUI::PanelModel::Credential> credentials;
    std::string serviceName;
    std::function<void(std::size_t index)> onSelect;
    std::function<void()> onCancel;
    // Without text-size scaling here, the unscaled row height.
    double rowHeight = 50;
    int maxVisibleRows = 3;

    // The list's visible height.
    double listHeight() const;
    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// One passkey of the picker: its name and, when it has one, its display
// name; announced as one element.
struct ORVEXSDKKIT_EXPORT FidoUI::CredentialRow {
    FidoUI::PanelModel::Credential credential;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};
