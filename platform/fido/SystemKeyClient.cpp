/*
 * Gives out one shared key client, built at the first call.
 */
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>

namespace platform::fido {

std::shared_ptr<KeyClient> KeyClient::system() {
    // Never deleted, so static destructors can still reach it.
    static auto& client = *new std::shared_ptr<KeyClient>(std::make_shared<HidrawKeyClient>(HidDeviceSource::system()));
    return client;
}

}  // namespace platform::fido
