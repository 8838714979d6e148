#pragma once

// The 18 host services a test needs before it can make a page, a control or
// a ceremony of the SDK, without writing one of them: services that do
// nothing (neutral answers: no objects, empty texts, the text itself for
// encryption, a blank image of the asked size for every image, the nil
// logger, the main bundle's localizer) and record every call they get. A
// test puts its own service in place of any of them, one by one, and names
// only the services it cares about.
//
//     testkit::TestServices services;
//     services.use(std::make_shared<MyImageService>());
//     auto page = MyPage(services.registry());   // or publish it once:
//     VXSDKServices::setShared(services.registry());
//
// The registry's services stay the kit's own and pass each call on to the
// service in place now, so a published registry follows use() and reset().

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <OrvexSDKKit/runtime/VXSDKServices.h>

namespace testkit {

// One call a do-nothing service received: the service by its registry name
// without "Service" ("text", "telemetry"), the member, and the text form of
// its text, number, flag and identifier arguments (objects as "object" or
// "nil").
struct ServiceCall {
    std::string service;
    std::string member;
    std::vector<std::string> arguments;

    friend bool operator==(const ServiceCall&, const ServiceCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const ServiceCall& call);

class TestServices {
public:
    TestServices();
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Puts the service in place of the kit's for every service interface it
    // implements; null puts the kit's back.
    template <class Service>
    TestServices& use(const std::shared_ptr<Service>& service) {
        static_assert(implementsAny<Service>(), "not one of the 18 host services");
        replaceAll(service);
        return *this;
    }
    // Every service is the kit's again, and the recorded calls are gone.
    void reset();

    // A registry over the kit's services (the same objects every time).
    std::shared_ptr<VXSDKServices> registry() const;
    // A process may publish one registry: this one publishes the kit's
    // services the first time it is asked, then answers the same object.
    // Tests that share it reset() it, as a fixture's set-up does.
    static TestServices& published();

    // The calls the kit's services got, in order; calls passed on to a
    // replacement are the replacement's business.
    std::vector<ServiceCall> calls() const;
    std::vector<ServiceCall> callsOf(const std::string& member) const;
    void clearCalls();

    struct Kit;

private:
    template <class Service>
    static constexpr bool implementsAny() {
        return std::is_base_of_v<VXSDKLoggingService, Service> ||
               std::is_base_of_v<VXSDKLocalizationService, Service> || std::is_base_of_v<VXSDKTextService, Service> ||
               std::is_base_of_v<VXSDKOrvexDocumentService, Service> ||
               std::is_base_of_v<VXSDKConnectionService, Service> ||
               std::is_base_of_v<VXSDKDashboardService, Service> ||
               std::is_base_of_v<VXSDKPropertiesService, Service> || std::is_base_of_v<VXSDKSettingsService, Service> ||
               std::is_base_of_v<VXSDKEncryptionService, Service> || std::is_base_of_v<VXSDKANSIFileService, Service> ||
               std::is_base_of_v<VXSDKCredentialService, Service> || std::is_base_of_v<VXSDKImageService, Service> ||
               std::is_base_of_v<VXSDKOrvexServerService, Service> || std::is_base_of_v<VXSDKPluginService, Service> ||
               std::is_base_of_v<VXSDKPrivateKeyService, Service> || std::is_base_of_v<VXSDKUIService, Service> ||
               std::is_base_of_v<VXSDKSecurityAnalysisService, Service> ||
               std::is_base_of_v<VXSDKTelemetryService, Service>;
    }
    template <class Interface, class Service>
    void replaceIfImplemented(const std::shared_ptr<Service>& service) {
        if constexpr (std::is_base_of_v<Interface, Service>) replace(std::static_pointer_cast<Interface>(service));
    }
    template <class Service>
    void replaceAll(const std::shared_ptr<Service>& service) {
        replaceIfImplemented<VXSDKLoggingService>(service);
        replaceIfImplemented<VXSDKLocalizationService>(service);
        replaceIfImplemented<VXSDKTextService>(service);
        replaceIfImplemented<VXSDKOrvexDocumentService>(service);
        replaceIfImplemented<VXSDKConnectionService>(service);
        replaceIfImplemented<VXSDKDashboardService>(service);
        replaceIfImplemented<VXSDKPropertiesService>(service);
        replaceIfImplemented<VXSDKSettingsService>(service);
        replaceIfImplemented<VXSDKEncryptionService>(service);
        replaceIfImplemented<VXSDKANSIFileService>(service);
        replaceIfImplemented<VXSDKCredentialService>(service);
        replaceIfImplemented<VXSDKImageService>(service);
        replaceIfImplemented<VXSDKOrvexServerService>(service);
        replaceIfImplemented<VXSDKPluginService>(service);
        replaceIfImplemented<VXSDKPrivateKeyService>(service);
        replaceIfImplemented<VXSDKUIService>(service);
        replaceIfImplemented<VXSDKSecurityAnalysisService>(service);
        replaceIfImplemented<VXSDKTelemetryService>(service);
    }
    void replace(std::shared_ptr<VXSDKLoggingService> service);
    void replace(std::shared_ptr<VXSDKLocalizationService> service);
    void replace(std::shared_ptr<VXSDKTextService> service);
    void replace(std::shared_ptr<VXSDKOrvexDocumentService> service);
    void replace(std::shared_ptr<VXSDKConnectionService> service);
    void replace(std::shared_ptr<VXSDKDashboardService> service);
    void replace(std::shared_ptr<VXSDKPropertiesService> service);
    void replace(std::shared_ptr<VXSDKSettingsService> service);
    void replace(std::shared_ptr<VXSDKEncryptionService> service);
    void replace(std::shared_ptr<VXSDKANSIFileService> service);
    void replace(std::shared_ptr<VXSDKCredentialService> service);
    void replace(std::shared_ptr<VXSDKImageService> service);
    void replace(std::shared_ptr<VXSDKOrvexServerService> service);
    void replace(std::shared_ptr<VXSDKPluginService> service);
    void replace(std::shared_ptr<VXSDKPrivateKeyService> service);
    void replace(std::shared_ptr<VXSDKUIService> service);
    void replace(std::shared_ptr<VXSDKSecurityAnalysisService> service);
    void replace(std::shared_ptr<VXSDKTelemetryService> service);

    std::unique_ptr<Kit> kit_;
};

}  // namespace testkit
