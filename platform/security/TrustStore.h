#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/platform/security/Certificate.h>

namespace platform {

// The anchors that trust evaluation accepts, plus certificates it may use to
// complete a chain without trusting them. A store that is missing or cannot
// be read makes every evaluation against it fail.
class ORVEXSDKKIT_EXPORT TrustStore {
public:
    // Anchors (and optional intermediates) held in memory.
    static std::shared_ptr<TrustStore> withCertificates(std::vector<CertificatePtr> anchors,
                                                        std::vector<CertificatePtr> intermediates = {});
    // A PEM bundle file, or a directory of certificates named by subject
    // hash as OpenSSL keeps them.
    static std::shared_ptr<TrustStore> atPath(std::filesystem::path path);
    // The system's: the bundle file and directory OpenSSL is configured with
    // (SSL_CERT_FILE and SSL_CERT_DIR override them), read on each use.
    static std::shared_ptr<TrustStore> system();

    // The store that evaluations use unless a trust object is given its own:
    // the system's until one is set; setting none goes back to it.
    static std::shared_ptr<TrustStore> defaultStore();
    static void setDefaultStore(std::shared_ptr<TrustStore> store);

    const std::vector<CertificatePtr>& anchors() const { return anchors_; }
    const std::vector<CertificatePtr>& intermediates() const { return intermediates_; }
    const std::optional<std::filesystem::path>& path() const { return path_; }
    bool isSystem() const { return system_; }

    TrustStore(std::vector<CertificatePtr> anchors, std::vector<CertificatePtr> intermediates,
               std::optional<std::filesystem::path> path, bool system);

private:
    std::vector<CertificatePtr> anchors_;
    std::vector<CertificatePtr> intermediates_;
    std::optional<std::filesystem::path> path_;
    bool system_;
};

using TrustStorePtr = std::shared_ptr<TrustStore>;

}  // namespace platform
