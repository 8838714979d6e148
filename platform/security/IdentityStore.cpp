/*
 * Finds signing identities by gathering them afresh for each query and filtering the result.
 * copyMatching() gets the candidates from allIdentities(), which puts those added in memory before
 * those read from the configured directory, then tests each against the query. One mutex guards
 * the settings, but file reading and passphrase requests happen outside it. Preferred identities
 * are a separate map by name that queries do not consult.
 */
#include <OrvexSDKKit/platform/security/IdentityStore.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// The holder is never freed, so it outlives other statics. Being atomic, it lets the default store
// be replaced while other threads load it; they keep the store they already hold.
std::atomic<std::shared_ptr<IdentityStore>>& installedDefault() {
    static auto& store = *new std::atomic<std::shared_ptr<IdentityStore>>(std::make_shared<IdentityStore>());
    return store;
}

std::optional<Data> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return Data(std::move(bytes));
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::vector<IdentityPtr> identitiesInFile(const std::filesystem::path& path,
                                          const IdentityStore::PassphraseProvider& passphrase) {
    std::string extension = lowerExtension(path);
    bool isPEM = extension == ".pem" || extension == ".crt" || extension == ".key";
    bool isPKCS12 = extension == ".p12" || extension == ".pfx";
    // Other extensions are rejected before the file is opened, so unrelated files in the directory
    // are not read and cause no passphrase request.
    if (!isPEM && !isPKCS12) return {};
    auto data = readFile(path);
    if (!data) return {};
    if (isPEM) {
        auto identities = Identity::fromPEM(*data);
        // The provider is asked only when reading without a passphrase yields no identity, so a
        // PEM file holding just certificates may also prompt for one.
        if (identities.empty() && passphrase) identities = Identity::fromPEM(*data, passphrase(path));
        return identities;
    }
    // A bundle without a password is common; ask only when that fails.
    auto identity = Identity::fromPKCS12(*data, "");
    if (!identity && passphrase) {
        // When the provider gives none, the file is passed over without a second attempt.
        if (auto password = passphrase(path)) identity = Identity::fromPKCS12(*data, *password);
    }
    if (!identity) return {};
    return {identity};
}

bool matches(const Identity& identity, const IdentityStore::Query& query) {
    // An unset canSign accepts either kind; a set one must equal the identity's own value, so
    // false selects only identities that cannot sign.
    if (query.canSign && identity.canSign() != *query.canSign) return false;
    if (!query.matchIssuers || query.matchIssuers->empty()) return true;
    return std::any_of(query.matchIssuers->begin(), query.matchIssuers->end(),
                       [&identity](const Data& issuer) { return identity.isIssuedBy(issuer); });
}

}  // namespace

std::shared_ptr<IdentityStore> IdentityStore::defaultStore() { return installedDefault().load(); }

void IdentityStore::setDefaultStore(std::shared_ptr<IdentityStore> store) {
    // Null installs a fresh empty store, so defaultStore() never returns null.
    installedDefault().store(store ? std::move(store) : std::make_shared<IdentityStore>());
}

void IdentityStore::add(IdentityPtr identity) {
    std::lock_guard lock(mutex_);
    // Null is dropped here because copyMatching() dereferences the identities it goes through.
    if (identity) identities_.push_back(std::move(identity));
}

void IdentityStore::setDirectory(std::optional<std::filesystem::path> directory) {
    std::lock_guard lock(mutex_);
    directory_ = std::move(directory);
}

void IdentityStore::setPassphraseProvider(PassphraseProvider provider) {
    std::lock_guard lock(mutex_);
    passphraseProvider_ = std::move(provider);
}

std::optional<std::vector<IdentityPtr>> IdentityStore::allIdentities() const {
    std::vector<IdentityPtr> identities;
    std::optional<std::filesystem::path> directory;
    PassphraseProvider passphrase;
    {
        // The state is copied so that the lock is not held during slow file reads, and so that a
        // passphrase provider may call this store without deadlocking.
        std::lock_guard lock(mutex_);
        identities = identities_;
        directory = directory_;
        passphrase = passphraseProvider_;
    }
    if (!directory) return identities;

    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(*directory, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the iteration error: an entry whose type cannot be read is skipped,
        // while a failure to list the directory fails the whole call.
        std::error_code typeError;
        if (entry->is_regular_file(typeError)) files.push_back(entry->path());
    }
    if (error) return std::nullopt;
    // Directory order is arbitrary; name order keeps results stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        for (auto& identity : identitiesInFile(file, passphrase)) identities.push_back(std::move(identity));
    }
    return identities;
}

IdentityStore::QueryResult IdentityStore::copyMatching(const Query& query) const {
    auto identities = allIdentities();
    // An unreadable directory fails the query even when identities in memory would have matched.
    if (!identities) return {KeychainStatus::ioError, std::nullopt};
    std::vector<IdentityPtr> found;
    for (auto& identity : *identities) {
        if (!matches(*identity, query)) continue;
        found.push_back(std::move(identity));
        // Memory comes first and files follow in name order, so a limit of one prefers an added
        // identity, then the earliest file. The directory has been read in full by then in either
        // case.
        if (query.matchLimit == MatchLimit::one) break;
    }
    if (found.empty()) return {KeychainStatus::itemNotFound, std::nullopt};
    // Success without references tells the caller only that a match exists.
    if (!query.returnReferences) return {KeychainStatus::success, std::nullopt};
    return {KeychainStatus::success, std::move(found)};
}

void IdentityStore::setPreferredIdentity(const std::string& name, IdentityPtr identity) {
    std::lock_guard lock(mutex_);
    // Setting null removes the name's entry, so preferredIdentity() gives null for it again.
    if (identity) {
        preferred_[name] = std::move(identity);
    } else {
        preferred_.erase(name);
    }
}

IdentityPtr IdentityStore::preferredIdentity(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto found = preferred_.find(name);
    return found == preferred_.end() ? nullptr : found->second;
}

}  // namespace platform
