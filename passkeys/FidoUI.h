#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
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

    // The localised wording of how many PIN or fingerprint attempts are left
    // (panels/AttemptsRemainingText.cpp).
    static std::string attemptsRemainingText(std::int64_t count);
};
