/*
 * Turns a stored kind, host and port into a platform proxy configuration and writes it to a web
 * view's data store. Appending and overwriting share apply(), which validates and builds first and
 * offers the new list to the store last. Invalid endpoints travel as exceptions inside and come
 * out as a false result with an error object. Settings are read at each call, so changing them
 * later does not alter a proxy already applied.
 */
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyConfiguration.h>

#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>

using EndpointCreationError = VXWebProxyConfiguration::EndpointCreationError;

std::string_view platform::ErrorEnumInfo<EndpointCreationError>::description(EndpointCreationError error) {
    switch (error) {
        case EndpointCreationError::hostParsing: return "Failed to parse host.";
        case EndpointCreationError::portParsing: return "Failed to parse port.";
    }
    // Reached only by a value cast from outside the enumeration; leaving default out of the switch
    // lets the compiler warn about a new case without text.
    return "";
}

std::string_view platform::ErrorEnumInfo<VXWebProxyConfiguration::Errors>::description(
    VXWebProxyConfiguration::Errors error) {
    switch (error) {
        case VXWebProxyConfiguration::Errors::unsupported:
            return "Web Proxies are supported only on macOS 14.0 or higher.";
    }
    return "";
}

namespace {

// Checks the host text first, then the port, then both together, so a blank host with a bad port
// is reported as a host error.
platform::NetworkEndpoint makeEndpoint(const std::string& host, std::uint16_t port) {
    if (vx_isNilOrEmptyOrWhitespace(host)) platform::raise(EndpointCreationError::hostParsing);
    auto networkPort = platform::NetworkPort::make(port);
    if (!networkPort) platform::raise(EndpointCreationError::portParsing);
    // Only validates; the endpoint used is made from the text as it is.
    if (!platform::NetworkEndpoint::createHost(host, std::to_string(port)))
        platform::raise(EndpointCreationError::hostParsing);
    // The dereference relies on the port check above having raised for an empty result.
    return platform::NetworkEndpoint::hostPort(host, *networkPort);
}

}  // namespace

VXWebProxyConfiguration::VXWebProxyConfiguration(VXWebProxyKind kind, std::string host, std::uint16_t port)
    : kind_(kind), host_(std::move(host)), port_(port) {}

// Lets endpoint errors pass to the caller as exceptions; apply() is where they are caught.
platform::ProxyConfigurationPtr VXWebProxyConfiguration::makeProxyConfiguration() const {
    platform::NetworkEndpoint endpoint = makeEndpoint(host_, port_);
    platform::ProxyConfigurationPtr configuration;
    switch (kind_) {
        case VXWebProxyKind::httpConnect:
            // The null TLS options are what separate this case from the next: the connection to
            // the proxy itself is plain here and uses TLS there.
            configuration = platform::ProxyConfiguration::httpConnect(endpoint, nullptr);
            break;
        case VXWebProxyKind::httpsConnect:
            configuration = platform::ProxyConfiguration::httpConnect(endpoint,
                                                                      std::make_shared<platform::TLSOptions>());
            break;
        case VXWebProxyKind::socksV5: configuration = platform::ProxyConfiguration::socksV5(endpoint); break;
        // An enum can hold a number that has no enumerator, for instance after a cast. That ends
        // the process rather than returning an error, and it also means configuration is never
        // null below.
        default: platform::fatal("Unexpected VXWebProxyKind value " + std::to_string(rawValue(kind_)));
    }
    configuration->setAllowFailover(allowFailover_);
    configuration->setExcludedDomains(excludedDomains_);
    // Without credentials the call is skipped, so the proxy is used with no user name or password.
    if (credentials_) configuration->applyCredential(credentials_->username(), credentials_->password());
    return configuration;
}

bool VXWebProxyConfiguration::apply(platform::WebsiteDataStore& dataStore, bool replacing,
                                    platform::ErrorPtr* error) const {
    // Built before the store is touched, so that a failure leaves it as it was.
    platform::ProxyConfigurationPtr configuration;
    try {
        configuration = makeProxyConfiguration();
    } catch (const platform::ErrorException& exception) {
        // The error pointer may be null, as it is by default in the public methods; the false
        // result still reports the failure.
        platform::setError(error, exception.error());
        return false;
    }
    // With A and B in the store, appending offers A, B, then this proxy; replacing offers this
    // proxy alone. Order matters, and applying the same proxy twice by appending lists it twice.
    auto configurations = replacing ? std::vector<platform::ProxyConfigurationPtr>{} : dataStore.proxyConfigurations();
    configurations.push_back(std::move(configuration));
    // An engine that cannot express the proxies refuses them: the host hears
    // that this system does not support them, with the engine's reason.
    if (auto refusal = dataStore.offerProxyConfigurations(std::move(configurations))) {
        auto unsupported = platform::errorFrom(Errors::unsupported);
        // Error objects are rebuilt rather than edited: the user info is taken out, the engine's
        // reason is added, and a new error is made with the same domain and code.
        auto userInfo = unsupported->userInfo();
        userInfo[platform::Error::underlyingErrorKey] = refusal;
        platform::setError(error, platform::Error::make(unsupported->domain(), unsupported->code(), userInfo));
        return false;
    }
    return true;
}

bool VXWebProxyConfiguration::appendToProxyConfigurationsInWKWebsiteDataStore(platform::WebsiteDataStore& dataStore,
                                                                              platform::ErrorPtr* error) const {
    return apply(dataStore, false, error);
}

bool VXWebProxyConfiguration::overwriteProxyConfigurationsInWKWebsiteDataStore(platform::WebsiteDataStore& dataStore,
                                                                               platform::ErrorPtr* error) const {
    return apply(dataStore, true, error);
}
