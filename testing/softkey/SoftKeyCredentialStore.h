#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>

namespace softkey {

struct StoredCredential {
    Bytes id;
    std::string rpId;
    Bytes userId;
    std::optional<std::string> userName;
    std::optional<std::string> userDisplayName;
    P256Key key;
    bool discoverable = false;
    std::uint32_t signCount = 0;
    // credProtect's level: 1 verification optional, 2 optional with the
    // credential's ID, 3 required.
    std::uint8_t protection = 1;
    // hmac-secret's two random keys, with and without user verification;
    // empty when the credential was made without hmac-secret.
    Bytes credRandomWithUV{};
    Bytes credRandomWithoutUV{};
    Bytes credBlob{};
    Bytes largeBlobKey{};
};

// The key's credentials, newest last. Non-discoverable ones are kept too (a
// real key wraps them into their IDs), so that tests can look at every one.
class SoftKeyCredentialStore {
public:
    explicit SoftKeyCredentialStore(std::size_t maxDiscoverable) : maxDiscoverable_(maxDiscoverable) {}

    // False when a new discoverable credential would not fit. A discoverable
    // credential replaces the one for the same relying party and user.
    bool add(StoredCredential credential);
    StoredCredential* find(const std::string& rpId, const Bytes& id);
    // The discoverable credentials of `rpId`, newest first.
    std::vector<StoredCredential*> discoverable(const std::string& rpId);
    const std::vector<StoredCredential>& all() const { return credentials_; }

private:
    std::size_t maxDiscoverable_;
    std::vector<StoredCredential> credentials_;
};

}  // namespace softkey
