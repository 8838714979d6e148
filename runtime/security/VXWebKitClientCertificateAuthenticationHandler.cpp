/*
 * Turns a server's request for a client certificate into a credential chosen by the user. The
 * lookup combines the preferred identity for the domain with the keychain identities matching the
 * query, and the picker hands that list to the shared chooser panel and wraps the choice. A failed
 * lookup is logged and yields an empty list, so the panel still runs but is given no identities.
 * Any outcome other than a confirmed identity with a certificate gives a null credential.
 */
#include <OrvexSDKKit/runtime/security/VXWebKitClientCertificateAuthenticationHandler.h>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/security/IdentityChooserPanel.h>
#include <OrvexSDKKit/platform/security/IdentityStore.h>
#include <OrvexSDKKit/core/VXLogCategory.h>

VXWebKitClientCertificateAuthenticationHandler::VXWebKitClientCertificateAuthenticationHandler(
    std::shared_ptr<VXLocalizer> localizer, std::shared_ptr<VXLogger> logger)
    : localizer_(std::move(localizer)), logger_(std::move(logger)) {
    // Both pointers are dereferenced later without a check, so a missing one has to be caught
    // here.
    if (!localizer_) platform::fatal("VXWebKitClientCertificateAuthenticationHandler was created without a localizer");
    if (!logger_) platform::fatal("VXWebKitClientCertificateAuthenticationHandler was created without a logger");
}

std::vector<platform::IdentityPtr> VXWebKitClientCertificateAuthenticationHandler::candidateIdentities(
    const std::string& domain, const std::vector<platform::Data>& distinguishedNames) const {
    auto store = platform::IdentityStore::defaultStore();
    platform::IdentityPtr preferred = store->preferredIdentity(domain);

    platform::IdentityStore::Query query;
    query.itemClass = platform::IdentityStore::ItemClass::identity;
    query.matchLimit = platform::IdentityStore::MatchLimit::all;
    query.matchIssuers = distinguishedNames;
    query.returnReferences = true;
    // In TLS the client proves that it holds the private key by signing, so an identity that
    // cannot sign would be of no use in the list.
    query.canSign = true;
    auto result = store->copyMatching(query);
    // Success without references is handled as a failure too, because the loop below dereferences
    // the list. The preferred identity is not offered in this case either.
    if (result.status != platform::KeychainStatus::success || !result.references) {
        logger_->log("Failed to query keychain for SSL client certificates.", VXLogLevel::error,
                     VXLogCategory::application());
        return {};
    }

    std::vector<platform::IdentityPtr> candidates;
    // The preferred identity goes in first and the loop leaves out its equal, so it is not listed
    // twice: with B preferred and A, B, C found, the list is B, A, C.
    if (preferred && preferred->certificate()) candidates.push_back(preferred);
    for (const auto& identity : *result.references) {
        if (!identity || !identity->certificate()) continue;
        // Compared by isEqual and not by pointer, as the two lookups may give different objects
        // for the same identity.
        if (preferred && identity->isEqual(*preferred)) continue;
        candidates.push_back(identity);
    }
    return candidates;
}

std::shared_ptr<platform::URLCredential> VXWebKitClientCertificateAuthenticationHandler::pickClientCertificateForHost(
    const std::string& host, const std::string& domain, const std::vector<platform::Data>& distinguishedNames) {
    auto candidates = candidateIdentities(domain, distinguishedNames);

    auto panel = platform::IdentityChooserPanel::shared();
    // The panel is shared, so its text and both button titles are set again before each run.
    panel->setInformativeText(localizer_->localize(
        "This website requires a certificate to validate your identity. Select the certificate to use when you "
        "connect to this website, and then click Continue."));
    panel->setDefaultButtonTitle(localizer_->localize("Continue"));
    panel->setAlternateButtonTitle(localizer_->localize("Cancel"));
    std::string message = localizer_->localizeDotNETFormatString("The website \"{0}\" requires a client certificate.",
                                                                 host);

    // The default button is the one titled Continue above, so every other result counts as
    // declining.
    if (panel->runModal(std::move(candidates), message) != platform::IdentityChooserPanel::defaultReturn)
        return nullptr;
    platform::IdentityPtr chosen = panel->identity();
    // The panel can be confirmed without a usable choice; the credential below needs both the
    // identity and its certificate.
    if (!chosen || !chosen->certificate()) return nullptr;
    // Kept for this run of the application only, never stored.
    return std::make_shared<platform::URLCredential>(chosen, std::vector{chosen->certificate()},
                                                     platform::URLCredentialPersistence::forSession);
}
