/*
 * Judges a certificate by building an OpenSSL verification from the default trust store for each
 * policy. verify() loads the anchors, adds the caller's other certificates and the store's
 * intermediates as untrusted helpers, applies the policy and then runs the check. evaluate()
 * repeats this until a policy fails, while certificateChain() keeps only the chain from a single
 * run. The helpers clear OpenSSL's error queue so that a failed load does not show up in later,
 * unrelated calls.
 */
#include <OrvexSDKKit/platform/security/Trust.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <openssl/x509v3.h>

#include <OrvexSDKKit/platform/security/TrustStore.h>
#include <OrvexSDKKit/platform/security/detail/OpenSSL.h>

namespace platform {

namespace {

bool isReadableDirectory(const std::filesystem::path& path) {
    std::error_code error;
    // Listing a directory needs read permission and opening files inside it needs search
    // permission, so both are tested.
    return std::filesystem::is_directory(path, error) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

// X509_STORE_load_file fails for a file that is missing, unreadable or holds
// no certificate.
bool loadFile(X509_STORE* into, const std::filesystem::path& path) {
    std::error_code error;
    bool loaded = std::filesystem::is_regular_file(path, error) && X509_STORE_load_file(into, path.c_str()) == 1;
    detail::clearErrors();
    return loaded;
}

bool loadDirectory(X509_STORE* into, const std::filesystem::path& path) {
    // X509_STORE_load_path only registers the directory for later lookups by subject hash and does
    // not report an unreadable one, hence the check before it.
    bool loaded = isReadableDirectory(path) && X509_STORE_load_path(into, path.c_str()) == 1;
    detail::clearErrors();
    return loaded;
}

std::string environmentOr(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as set: the empty string is returned, not the
    // fallback.
    return value ? value : fallback;
}

bool loadSystem(X509_STORE* into) {
    bool fromFile = loadFile(into, environmentOr(X509_get_default_cert_file_env(), X509_get_default_cert_file()));
    bool fromDirectories = false;
    std::string directories = environmentOr(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
    // Walks a colon-separated list and skips empty parts. For "/a::/b" it loads "/a" from 0 to 2,
    // finds nothing between 3 and 3, loads "/b" from 4 to 6, and stops at start 7.
    for (std::size_t start = 0; start <= directories.size();) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        if (end > start && loadDirectory(into, directories.substr(start, end - start))) fromDirectories = true;
        start = end + 1;
    }
    // One usable source is enough, since many systems have only the bundle file or only the
    // directory.
    return fromFile || fromDirectories;
}

// False when the store is missing or cannot be read.
bool loadAnchors(const TrustStore& store, X509_STORE* into) {
    if (store.isSystem()) return loadSystem(into);
    if (const auto& path = store.path())
        return isReadableDirectory(*path) ? loadDirectory(into, *path) : loadFile(into, *path);
    // An empty anchor list still counts as loaded; evaluation then fails for want of an anchor,
    // not because the store is missing. The store takes its own reference to each certificate.
    for (const auto& anchor : store.anchors()) X509_STORE_add_cert(into, detail::x509(*anchor));
    detail::clearErrors();
    return true;
}

bool isIPAddress(const std::string& text) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// Applies what the policy checks beyond the chain; false when the policy
// cannot be met whatever the chain (an empty host name).
bool applyPolicy(X509_STORE_CTX* context, const TrustPolicy* policy) {
    if (!policy || policy->kind() == TrustPolicy::Kind::basicX509) return true;
    X509_STORE_CTX_set_purpose(context, X509_PURPOSE_SSL_SERVER);
    const auto& hostname = policy->hostname();
    // Without a host name the certificate must still suit a TLS server, but may name any host.
    if (!hostname) return true;
    // OpenSSL takes an empty name as a request to clear the expected host, which would skip the
    // name check, so it is refused here.
    if (hostname->empty()) return false;
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context);
    // Addresses are matched against the certificate's IP entries and not its DNS names, so they
    // need their own call.
    if (isIPAddress(*hostname)) return X509_VERIFY_PARAM_set1_ip_asc(parameters, hostname->c_str()) == 1;
    // A wildcard must fill a whole label: "*.example.com" can match, "w*.example.com" cannot.
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return X509_VERIFY_PARAM_set1_host(parameters, hostname->data(), hostname->size()) == 1;
}

struct Outcome {
    bool trusted = false;
    std::string reason;
    std::vector<CertificatePtr> chain;
};

// Needs at least one certificate and no null ones, which Trust::create() ensures.
Outcome verify(const std::vector<CertificatePtr>& certificates, const TrustPolicy* policy) {
    Outcome outcome;
    // Set in advance, so a return before the verification still reports the judged certificate as
    // its chain.
    outcome.chain = {certificates.front()};
    auto store = TrustStore::defaultStore();
    detail::StoreHandle anchors(X509_STORE_new());
    if (!anchors || !loadAnchors(*store, anchors.get())) {
        outcome.reason = "the trust store is missing or cannot be read";
        return outcome;
    }
    // An anchor need not be self-signed: any certificate in the store ends a
    // chain, as it does for anchors handed to the platform.
    X509_STORE_set_flags(anchors.get(), X509_V_FLAG_PARTIAL_CHAIN);

    // Certificates in this stack can link the leaf to an anchor but are not anchors themselves.
    // The first certificate is left out because it is the one being judged. Each addition takes a
    // reference, which the stack releases with itself.
    detail::X509StackHandle untrusted(sk_X509_new_null());
    for (std::size_t at = 1; at < certificates.size(); ++at)
        X509_add_cert(untrusted.get(), detail::x509(*certificates[at]), X509_ADD_FLAG_UP_REF);
    for (const auto& certificate : store->intermediates())
        X509_add_cert(untrusted.get(), detail::x509(*certificate), X509_ADD_FLAG_UP_REF);

    // The context borrows the anchors and the stack without owning them. It is declared after both
    // so that it is destroyed first.
    detail::StoreContextHandle context(X509_STORE_CTX_new());
    if (!context ||
        X509_STORE_CTX_init(context.get(), anchors.get(), detail::x509(*certificates.front()), untrusted.get()) != 1) {
        detail::clearErrors();
        outcome.reason = "the evaluation could not be set up";
        return outcome;
    }
    if (!applyPolicy(context.get(), policy)) {
        outcome.reason = "the policy names an empty host";
        return outcome;
    }
    outcome.trusted = X509_verify_cert(context.get()) == 1;
    if (!outcome.trusted) outcome.reason = X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get()));
    // The chain is read after a failure too, giving as much as was built. Each shift removes the
    // first certificate and hands its reference to the new handle, which keeps the leaf first and
    // leaves the stack empty.
    if (detail::X509StackHandle chain{X509_STORE_CTX_get1_chain(context.get())}) {
        outcome.chain.clear();
        while (sk_X509_num(chain.get()) > 0)
            outcome.chain.push_back(detail::wrap(detail::X509Handle(sk_X509_shift(chain.get()))));
    }
    detail::clearErrors();
    return outcome;
}

}  // namespace

Trust::Trust(std::vector<CertificatePtr> certificates, std::vector<TrustPolicyPtr> policies)
    : certificates_(std::move(certificates)), policies_(std::move(policies)) {}

std::shared_ptr<Trust> Trust::create(std::vector<CertificatePtr> certificates, std::vector<TrustPolicyPtr> policies) {
    if (certificates.empty() || !certificates.front()) return nullptr;
    for (const auto& certificate : certificates)
        if (!certificate) return nullptr;
    return std::make_shared<Trust>(std::move(certificates), std::move(policies));
}

bool Trust::evaluate(std::string* failureReason) const {
    // Without policies only the chain itself is judged.
    std::vector<const TrustPolicy*> policies{nullptr};
    if (!policies_.empty()) policies.clear();
    for (const auto& policy : policies_) policies.push_back(policy.get());
    for (const TrustPolicy* policy : policies) {
        Outcome outcome = verify(certificates_, policy);
        if (!outcome.trusted) {
            // Holds the reason for the first policy that failed; later policies are not tried. On
            // success the caller's string is left untouched.
            if (failureReason) *failureReason = outcome.reason;
            return false;
        }
    }
    return true;
}

std::vector<CertificatePtr> Trust::certificateChain() const {
    // Only the first policy shapes this chain, even when evaluate() checks several.
    return verify(certificates_, policies_.empty() ? nullptr : policies_.front().get()).chain;
}

}  // namespace platform
