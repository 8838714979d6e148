/*
 * Declares the single object through which the kit reaches the services its host supplies. The
 * host passes all of them to the constructor, then calls setShared once; after that, shared
 * returns the registry and the accessors give out the services. The set is complete from the
 * start: a missing service stops the program at construction, not at its first use. No member
 * function replaces a single service, so readers on different threads see the same pointers once
 * the registry is published.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/runtime/services/VXSDKANSIFileService.h>
#include <OrvexSDKKit/runtime/services/VXSDKConnectionService.h>
#include <OrvexSDKKit/runtime/services/VXSDKCredentialService.h>
#include <OrvexSDKKit/runtime/services/VXSDKDashboardService.h>
#include <OrvexSDKKit/runtime/services/VXSDKEncryptionService.h>
#include <OrvexSDKKit/runtime/services/VXSDKImageService.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>
#include <OrvexSDKKit/runtime/services/VXSDKLoggingService.h>
#include <OrvexSDKKit/runtime/services/VXSDKOrvexDocumentService.h>
#include <OrvexSDKKit/runtime/services/VXSDKOrvexServerService.h>
#include <OrvexSDKKit/runtime/services/VXSDKPluginService.h>
#include <OrvexSDKKit/runtime/services/VXSDKPrivateKeyService.h>
#include <OrvexSDKKit/runtime/services/VXSDKPropertiesService.h>
#include <OrvexSDKKit/runtime/services/VXSDKSecurityAnalysisService.h>
#include <OrvexSDKKit/runtime/services/VXSDKSettingsService.h>
#include <OrvexSDKKit/runtime/services/VXSDKTelemetryService.h>
#include <OrvexSDKKit/runtime/services/VXSDKTextService.h>
#include <OrvexSDKKit/runtime/services/VXSDKUIService.h>

// The registry of the host's 18 services. The host builds it once, publishes
// it as `shared`, and it stays for the rest of the process.
class ORVEXSDKKIT_EXPORT VXSDKServices : public platform::Object {
public:
    // Takes over a share of each service; none may be null. The checks run in the order in which
    // the members are declared, so if both textService and imageService are missing, the message
    // names textService. The distinct pointer types let the compiler catch most swapped arguments,
    // but a nullptr fits any position and shows up only at run time.
    VXSDKServices(std::shared_ptr<VXSDKLoggingService> loggingService,
                  std::shared_ptr<VXSDKLocalizationService> localizationService,
                  std::shared_ptr<VXSDKTextService> textService,
                  std::shared_ptr<VXSDKOrvexDocumentService> orvexDocumentService,
                  std::shared_ptr<VXSDKConnectionService> connectionService,
                  std::shared_ptr<VXSDKDashboardService> dashboardService,
                  std::shared_ptr<VXSDKPropertiesService> propertiesService,
                  std::shared_ptr<VXSDKSettingsService> settingsService,
                  std::shared_ptr<VXSDKEncryptionService> encryptionService,
                  std::shared_ptr<VXSDKANSIFileService> ansiFileService,
                  std::shared_ptr<VXSDKCredentialService> credentialService,
                  std::shared_ptr<VXSDKImageService> imageService,
                  std::shared_ptr<VXSDKOrvexServerService> orvexServerService,
                  std::shared_ptr<VXSDKPluginService> pluginService,
                  std::shared_ptr<VXSDKPrivateKeyService> privateKeyService, std::shared_ptr<VXSDKUIService> uiService,
                  std::shared_ptr<VXSDKSecurityAnalysisService> securityAnalysisService,
                  std::shared_ptr<VXSDKTelemetryService> telemetryService);
    // States outright that there is no empty registry to be filled in later; the services have to
    // exist before it is built.
    VXSDKServices() = delete;

    // The published registry. Reading it before the host has published one
    // stops the program.
    static std::shared_ptr<VXSDKServices> shared();
    // Publishes the registry. A second publication stops the program.
    static void setShared(std::shared_ptr<VXSDKServices> services);

    // This and the other accessors return a reference to the registry's own pointer, without
    // touching the reference count. The reference is valid only while the registry lives, so a
    // caller that built a registry without publishing it should copy the pointer if it keeps the
    // service longer. The pointer is not null, as the constructor has checked it.
    const std::shared_ptr<VXSDKLoggingService>& loggingService() const { return loggingService_; }
    const std::shared_ptr<VXSDKLocalizationService>& localizationService() const { return localizationService_; }
    const std::shared_ptr<VXSDKTextService>& textService() const { return textService_; }
    const std::shared_ptr<VXSDKOrvexDocumentService>& orvexDocumentService() const { return orvexDocumentService_; }
    const std::shared_ptr<VXSDKConnectionService>& connectionService() const { return connectionService_; }
    const std::shared_ptr<VXSDKDashboardService>& dashboardService() const { return dashboardService_; }
    const std::shared_ptr<VXSDKPropertiesService>& propertiesService() const { return propertiesService_; }
    const std::shared_ptr<VXSDKSettingsService>& settingsService() const { return settingsService_; }
    const std::shared_ptr<VXSDKEncryptionService>& encryptionService() const { return encryptionService_; }
    const std::shared_ptr<VXSDKANSIFileService>& ansiFileService() const { return ansiFileService_; }
    const std::shared_ptr<VXSDKCredentialService>& credentialService() const { return credentialService_; }
    const std::shared_ptr<VXSDKImageService>& imageService() const { return imageService_; }
    const std::shared_ptr<VXSDKOrvexServerService>& orvexServerService() const { return orvexServerService_; }
    const std::shared_ptr<VXSDKPluginService>& pluginService() const { return pluginService_; }
    const std::shared_ptr<VXSDKPrivateKeyService>& privateKeyService() const { return privateKeyService_; }
    const std::shared_ptr<VXSDKUIService>& uiService() const { return uiService_; }
    const std::shared_ptr<VXSDKSecurityAnalysisService>& securityAnalysisService() const {
        return securityAnalysisService_;
    }
    const std::shared_ptr<VXSDKTelemetryService>& telemetryService() const { return telemetryService_; }

private:
    // Each service is shared with the host, so it lives at least as long as this registry. The
    // declaration order is also the order of initialization and should match the constructor's
    // initializer list, or compilers may warn about it. A new service needs a member here, an
    // accessor, a constructor parameter and a VX_REQUIRED entry, with the same base name in all
    // four.
    std::shared_ptr<VXSDKLoggingService> loggingService_;
    std::shared_ptr<VXSDKLocalizationService> localizationService_;
    std::shared_ptr<VXSDKTextService> textService_;
    std::shared_ptr<VXSDKOrvexDocumentService> orvexDocumentService_;
    std::shared_ptr<VXSDKConnectionService> connectionService_;
    std::shared_ptr<VXSDKDashboardService> dashboardService_;
    std::shared_ptr<VXSDKPropertiesService> propertiesService_;
    std::shared_ptr<VXSDKSettingsService> settingsService_;
    std::shared_ptr<VXSDKEncryptionService> encryptionService_;
    std::shared_ptr<VXSDKANSIFileService> ansiFileService_;
    std::shared_ptr<VXSDKCredentialService> credentialService_;
    std::shared_ptr<VXSDKImageService> imageService_;
    std::shared_ptr<VXSDKOrvexServerService> orvexServerService_;
    std::shared_ptr<VXSDKPluginService> pluginService_;
    std::shared_ptr<VXSDKPrivateKeyService> privateKeyService_;
    std::shared_ptr<VXSDKUIService> uiService_;
    std::shared_ptr<VXSDKSecurityAnalysisService> securityAnalysisService_;
    // Initialized last, so its check runs only after all the other services have been found
    // present.
    std::shared_ptr<VXSDKTelemetryService> telemetryService_;
};
