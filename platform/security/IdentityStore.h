#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/security/Identity.h>

namespace platform {

// Outcomes of a keychain query, with the platform's numbers.
enum class KeychainStatus : std::int32_t {
    success = 0,
    ioError = -36,          // the store could not be read
    itemNotFound = -25300,  // nothing matched
};

// The user's signing identities: those added in memory, then those found in
// a directory the host configures. Each regular file there holding PEM
// (".pem", ".crt", ".key") gives the identities of its keys and matching
// certificates; each PKCS#12 file (".p12", ".pfx") gives one. Files that do
// not open are passed over. Nothing is ever written.
class ORVEXSDKKIT_EXPORT IdentityStore {
public:
    enum class ItemClass { identity };
    enum class MatchLimit { one, all };

    // The attributes of a query; an identity matches when all hold.
    struct Query {
        ItemClass itemClass = ItemClass::identity;
        MatchLimit matchLimit = MatchLimit::one;
        // DER-encoded issuer names: one of the identity's certificates must be
        // issued by one of them. None (or an empty list) restricts nothing.
        std::optional<std::vector<Data>> matchIssuers;
        bool returnReferences = false;
        std::optional<bool> canSign;
    };
    struct QueryResult {
        KeychainStatus status = KeychainStatus::itemNotFound;
        // Present only for a successful query that asked for references.
        std::optional<std::vector<IdentityPtr>> references;
    };
    // Gives the passphrase of an encrypted file, or none to pass it over.
    using PassphraseProvider = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    IdentityStore() = default;

    // The store the framework reads: empty, with no directory, until the host
    // sets one up or installs another.
    static std::shared_ptr<IdentityStore> defaultStore();
    static void setDefaultStore(std::shared_ptr<IdentityStore> store);

    void add(IdentityPtr identity);
    void setDirectory(std::optional<std::filesystem::path> directory);
    void setPassphraseProvider(PassphraseProvider provider);

    QueryResult copyMatching(const Query& query) const;

    // The identity the user chose for a name (a site's domain), if any.
    void setPreferredIdentity(const std::string& name, IdentityPtr identity);
    IdentityPtr preferredIdentity(const std::string& name) const;

private:
    std::optional<std::vector<IdentityPtr>> allIdentities() const;

    mutable std::mutex mutex_;
    std::vector<IdentityPtr> identities_;
    std::optional<std::filesystem::path> directory_;
    PassphraseProvider passphraseProvider_;
    std::map<std::string, IdentityPtr> preferred_;
};

}  // namespace platform
