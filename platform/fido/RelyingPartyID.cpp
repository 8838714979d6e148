#include <OrvexSDKKit/platform/fido/RelyingPartyID.h>

#include <OrvexSDKKit/platform/fido/detail/HostName.h>

namespace platform::fido {

bool isRegistrableDomainSuffixOrEqual(std::string_view rpId, std::string_view originHost,
                                      const PublicSuffixPredicate& isPublicSuffix) {
    const auto suffix = detail::parseHostName(rpId);
    const auto host = detail::parseHostName(originHost);
    if (!suffix || !host) return false;
    if (suffix->text == host->text) return true;
    if (suffix->isIPAddress || host->isIPAddress) return false;
    const std::string& name = host->text;
    const std::string dotted = "." + suffix->text;
    if (!name.ends_with(dotted)) return false;
    // Every name from the suffix up to the whole host must be registrable:
    // one that is a public suffix means the suffix is one, or lies within
    // the host's public suffix.
    for (std::size_t start = name.size() - suffix->text.size();;) {
        if (isPublicSuffix(name.substr(start))) return false;
        if (start == 0) break;
        const auto dot = start < 2 ? std::string::npos : name.rfind('.', start - 2);
        start = dot == std::string::npos ? 0 : dot + 1;
    }
    return true;
}

}  // namespace platform::fido
