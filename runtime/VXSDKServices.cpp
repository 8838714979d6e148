/*
 * Checks and publishes the one registry of services for the process. The constructor refuses a
 * missing service, so code holding a registry need not test its services for null. setShared
 * stores it in an atomic slot that accepts one publication, and shared hands out owning copies
 * from then on.
 */
#include <OrvexSDKKit/runtime/VXSDKServices.h>

#include <atomic>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

// Published once, then only read, from any thread.
std::atomic<std::shared_ptr<VXSDKServices>>& sharedServices() {
    // Allocated and never deleted, so threads still running while the process exits do not meet a
    // destroyed slot. The language makes the first initialization of a local static thread-safe.
    static auto& value = *new std::atomic<std::shared_ptr<VXSDKServices>>();
    return value;
}

template <class Service>
std::shared_ptr<Service> required(std::shared_ptr<Service> service, const char* name) {
    if (!service) platform::fatal(std::string("VXSDKServices was created without its ") + name);
    return service;
}

}  // namespace

// VX_REQUIRED(textService) becomes textService_(required(std::move(textService), "textService")).
// Each parameter must therefore be named like its member without the underscore, and that name
// ends up in the fatal message.
#define VX_REQUIRED(name) name##_(required(std::move(name), #name))

VXSDKServices::VXSDKServices(
    std::shared_ptr<VXSDKLoggingService> loggingService, std::shared_ptr<VXSDKLocalizationService> localizationService,
    std::shared_ptr<VXSDKTextService> textService, std::shared_ptr<VXSDKOrvexDocumentService> orvexDocumentService,
    std::shared_ptr<VXSDKConnectionService> connectionService, std::shared_ptr<VXSDKDashboardService> dashboardService,
    std::shared_ptr<VXSDKPropertiesService> propertiesService, std::shared_ptr<VXSDKSettingsService> settingsService,
    std::shared_ptr<VXSDKEncryptionService> encryptionService, std::shared_ptr<VXSDKANSIFileService> ansiFileService,
    std::shared_ptr<VXSDKCredentialService> credentialService, std::shared_ptr<VXSDKImageService> imageService,
    std::shared_ptr<VXSDKOrvexServerService> orvexServerService, std::shared_ptr<VXSDKPluginService> pluginService,
    std::shared_ptr<VXSDKPrivateKeyService> privateKeyService, std::shared_ptr<VXSDKUIService> uiService,
    std::shared_ptr<VXSDKSecurityAnalysisService> securityAnalysisService,
    std::shared_ptr<VXSDKTelemetryService> telemetryService)
    : VX_REQUIRED(loggingService),
      VX_REQUIRED(localizationService),
      VX_REQUIRED(textService),
      VX_REQUIRED(orvexDocumentService),
      VX_REQUIRED(connectionService),
      VX_REQUIRED(dashboardService),
      VX_REQUIRED(propertiesService),
      VX_REQUIRED(settingsService),
      VX_REQUIRED(encryptionService),
      VX_REQUIRED(ansiFileService),
      VX_REQUIRED(credentialService),
      VX_REQUIRED(imageService),
      VX_REQUIRED(orvexServerService),
      VX_REQUIRED(pluginService),
      VX_REQUIRED(privateKeyService),
      VX_REQUIRED(uiService),
      VX_REQUIRED(securityAnalysisService),
      VX_REQUIRED(telemetryService) {}

#undef VX_REQUIRED

std::shared_ptr<VXSDKServices> VXSDKServices::shared() {
    auto services = sharedServices().load();
    if (!services) platform::fatal("VXSDKServices.shared was accessed before it was configured");
    return services;
}

// The exchange succeeds only while the slot is still null, so publishing the same registry twice
// fails too. The strong form is needed because the weak one may fail without cause, which would
// stop the program here.
void VXSDKServices::setShared(std::shared_ptr<VXSDKServices> services) {
    std::shared_ptr<VXSDKServices> expected;
    // Compare-and-set, so that two racing publications cannot both succeed.
    if (!sharedServices().compare_exchange_strong(expected, std::move(services))) {
        platform::fatal("VXSDKServices.shared may only be initialized once");
    }
}
