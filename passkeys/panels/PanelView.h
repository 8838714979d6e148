#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// The column the passkey window shows: the service header and, under it,
// the panel the model's current case selects. A panel keeps its view state
// while the model keeps showing a panel of its kind. Main thread only.
class ORVEXSDKKIT_EXPORT FidoUI::PanelView {
public:
    static constexpr double width = 400;

    explicit PanelView(std::shared_ptr<PanelModel> model) : model_(std::move(model)) {}

    // The header line for the operation and service name.
    static std::string headerText(PanelModel::Operation operation, const std::string& serviceName);
    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;

private:
    platform::declarative::Element content(platform::declarative::ScopeBase& scope,
                                           const PanelModel::Panel& panel) const;

    std::shared_ptr<PanelModel> model_;
};
