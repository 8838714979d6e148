/*
 * Keeps the credentials in one vector in insertion order, so a replaced credential moves to the
 * end. The lookups return pointers into that vector, so use them before the next add, which may
 * move or erase elements.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyCredentialStore.h>

#include <algorithm>

namespace softkey {

bool SoftKeyCredentialStore::add(StoredCredential credential) {
    if (credential.discoverable) {
        auto same = std::find_if(credentials_.begin(), credentials_.end(), [&](const StoredCredential& c) {
            return c.discoverable && c.rpId == credential.rpId && c.userId == credential.userId;
        });
        if (same != credentials_.end()) {
            credentials_.erase(same);
        } else {
            auto count = std::count_if(credentials_.begin(), credentials_.end(),
                                       [](const StoredCredential& c) { return c.discoverable; });
            // Only discoverable credentials count towards the limit. A replacement skips this
            // check, so a full store still accepts a new credential for a user it already holds.
            if (static_cast<std::size_t>(count) >= maxDiscoverable_) return false;
        }
    }
    credentials_.push_back(std::move(credential));
    return true;
}

StoredCredential* SoftKeyCredentialStore::find(const std::string& rpId, const Bytes& id) {
    for (auto& credential : credentials_)
        if (credential.rpId == rpId && credential.id == id) return &credential;
    return nullptr;
}

std::vector<StoredCredential*> SoftKeyCredentialStore::discoverable(const std::string& rpId) {
    std::vector<StoredCredential*> found;
    // Reverse order matters to callers that take the first match.
    for (auto it = credentials_.rbegin(); it != credentials_.rend(); ++it)
        if (it->discoverable && it->rpId == rpId) found.push_back(&*it);
    return found;
}

}  // namespace softkey
