#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>

#include <OrvexSDKKit/testing/softkey/SoftKey.h>

namespace passkeystest {

// The passkey interface as a host wires it, over the software key's
// devices: one hidraw key client for every ceremony, "com" the only public
// suffix, transports on the main executor.
inline std::shared_ptr<FidoUI> fidoUIOverSoftKey(std::shared_ptr<softkey::SoftKeyDevices> devices) {
    auto keyClient = std::make_shared<platform::fido::HidrawKeyClient>(std::move(devices));
    auto isPublicSuffix = [](const std::string& domain) { return domain == "com"; };
    return FidoUI::create(isPublicSuffix, [keyClient, isPublicSuffix](const auto& origin) {
        return std::static_pointer_cast<FidoUI::TransportControllerProtocol>(
            FidoUI::TransportController::create(origin, isPublicSuffix, keyClient, platform::mainExecutor()));
    });
}

}  // namespace passkeystest
