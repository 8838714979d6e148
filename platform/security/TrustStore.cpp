/*
 * Describes where trust anchors come from: given certificates, a path, or the system's own set.
 * Creating a store reads nothing from disk; it only records the source for whoever evaluates
 * against it. The process-wide default starts unset and then stands for the system store.
 */
#include <OrvexSDKKit/platform/security/TrustStore.h>

#include <atomic>

namespace platform {

namespace {

// Held atomically, so the default can be replaced during an evaluation, which keeps the store it
// already loaded.
std::atomic<std::shared_ptr<TrustStore>>& installedDefault() {
    static auto& store = *new std::atomic<std::shared_ptr<TrustStore>>();
    return store;
}

}  // namespace

TrustStore::TrustStore(std::vector<CertificatePtr> anchors, std::vector<CertificatePtr> intermediates,
                       std::optional<std::filesystem::path> path, bool system)
    : anchors_(std::move(anchors)), intermediates_(std::move(intermediates)), path_(std::move(path)), system_(system) {}

std::shared_ptr<TrustStore> TrustStore::withCertificates(std::vector<CertificatePtr> anchors,
                                                         std::vector<CertificatePtr> intermediates) {
    return std::make_shared<TrustStore>(std::move(anchors), std::move(intermediates), std::nullopt, false);
}

std::shared_ptr<TrustStore> TrustStore::atPath(std::filesystem::path path) {
    return std::make_shared<TrustStore>(std::vector<CertificatePtr>{}, std::vector<CertificatePtr>{}, std::move(path),
                                        false);
}

std::shared_ptr<TrustStore> TrustStore::system() {
    static auto& store = *new std::shared_ptr<TrustStore>(
        std::make_shared<TrustStore>(std::vector<CertificatePtr>{}, std::vector<CertificatePtr>{}, std::nullopt, true));
    return store;
}

std::shared_ptr<TrustStore> TrustStore::defaultStore() {
    auto store = installedDefault().load();
    // Null means that no store is installed, so setDefaultStore(nullptr) brings back the system
    // store and callers never receive null.
    return store ? store : system();
}

void TrustStore::setDefaultStore(std::shared_ptr<TrustStore> store) { installedDefault().store(std::move(store)); }

}  // namespace platform
