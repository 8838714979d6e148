// A host built against the installed package: it implements the 18 services,
// publishes its registry and reaches a service back through it, and drives
// the SDK's main run loop from its own poll() loop. Its own headers
// (platform/Error.h, a global class String) come first, as a host's would.
#include <platform/Error.h>
#include <String.h>

#include <OrvexSDKKit/OrvexSDKKit.h>

#include <poll.h>

#include <cstdio>
#include <thread>

static_assert(HOST_PLATFORM_ERROR_H, "the host's own platform/Error.h is the one on its include path");

namespace {

using platform::ErrorPtr;
using ContainerPtr = std::shared_ptr<VXDataContainer>;
using ImagePtr = std::shared_ptr<platform::Image>;

// These stubs show that each service interface can be implemented from the installed headers
// alone. The override keyword makes the compiler check every signature, and main() creates each
// struct with make_shared, which fails to compile if a pure virtual function is left without a
// body.
struct Logging : VXSDKLoggingService {
    std::shared_ptr<VXLogger> logger() override { return nullptr; }
};
struct Localization : VXSDKLocalizationService {
    std::shared_ptr<VXLocalizer> localizer() override { return nullptr; }
};
struct Text : VXSDKTextService {
    bool text(const std::string&, const std::string&, bool, bool) override { return false; }
    std::shared_ptr<VXReplacementTokenManager> replacementTokenManager() override { return nullptr; }
    // Echoing the input keeps the text usable for a caller, where an empty result would lose it.
    std::string unescapeDataString(const std::string& text) override { return text; }
};
// The empty braces take their meaning from the return type: an empty string for the type names and
// an empty vector for the lists of containers. The methods with an ErrorPtr* return null or false
// and leave that pointer untouched.
struct Document : VXSDKOrvexDocumentService {
    std::shared_ptr<VXDataStore> dataStore() override { return nullptr; }
    std::string objectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>&) override { return {}; }
    std::string fullObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>&) override { return {}; }
    std::string shortObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>&) override { return {}; }
    std::vector<ContainerPtr> assignableCredentialDataContainers() override { return {}; }
    std::vector<ContainerPtr> assignableRemoteDesktopGatewayDataContainers() override { return {}; }
    std::shared_ptr<platform::AttributedString> attributedTitleForSelectionMenuItemWithDataContainer(
        const ContainerPtr&) override {
        return nullptr;
    }
    std::shared_ptr<VXDotNETObjectProtocol> orvexStoreForDataStore(const std::shared_ptr<VXDataStore>&) override {
        return nullptr;
    }
    // ErrorPtr* is an output parameter in the SDK's style of error reporting, and the method's
    // result tells whether the call succeeded. An implementation that does real work would fill it
    // in before returning null.
    std::shared_ptr<VXPowerShellParamConfig> powerShellParameterConfigForPowerShellConnectionDataContainer(
        const ContainerPtr&, ErrorPtr*) override {
        return nullptr;
    }
    bool setPowerShellParameterConfig(const std::shared_ptr<VXPowerShellParamConfig>&, const ContainerPtr&,
                                      ErrorPtr*) override {
        return false;
    }
    std::shared_ptr<VXTerminalConnectionType> terminalConnectionTypeForTerminalConnectionDataContainer(
        const ContainerPtr&, ErrorPtr*) override {
        return nullptr;
    }
    bool setTerminalConnectionType(const std::shared_ptr<VXTerminalConnectionType>&, const ContainerPtr&,
                                   ErrorPtr*) override {
        return false;
    }
    ContainerPtr defaultTerminalConnectionDataContainer() override { return nullptr; }
};
// Several names here are overloaded, and the stub overrides each overload it lists. Overriding
// only one of a set would hide the others from calls made through this struct, even though calls
// through the base interface would still find them.
struct Connection : VXSDKConnectionService {
    void connectWithConnectionID(const platform::UUID&) override {}
    void connectWithConnectionID(const platform::UUID&, const std::shared_ptr<platform::TabViewItem>&) override {}
    void connectAdHocWithConnectionString(const std::string&) override {}
    void connectAdHocWithConnectionString(const std::string&, const std::string&, const platform::UUID&) override {}
    void connectAdHocWithTemplateID(const platform::UUID&, const std::optional<std::string>&) override {}
    void connectAdHocWithObjectTypeName(const std::string&, const std::string&) override {}
    void connectAdHocWithProtocol(const std::string&, const std::string&) override {}
    void createAdHocConnection() override {}
    // This method has to return something although no connection is made, so it gives a
    // default-constructed UUID.
    platform::UUID createAdHocConnectionWithParentConnectionID(const platform::UUID&, const platform::UUID&,
                                                               const std::string&, bool, bool) override {
        return platform::UUID();
    }
    void showReadOnlyDocumentFingerprintWarningForObjectID(const platform::UUID&) override {}
    void buildConnectUsingTemplateMenu(const std::shared_ptr<platform::Menu>&,
                                       const std::shared_ptr<platform::MenuItem>&,
                                       const std::shared_ptr<platform::Object>&, const platform::Selector&,
                                       const std::string&) override {}
};
struct Dashboard : VXSDKDashboardService {
    std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForObjectTypeName(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForDataContainer(const ContainerPtr&) override {
        return nullptr;
    }
    // The result is a controller instance, unlike the two lookups above, which return a type. All
    // three give null, so this host offers no dashboard for any object.
    std::shared_ptr<VXDashboardController> instanceOfDotNETDashboardType(
        const std::shared_ptr<VXDotNETTypeProtocol>&) override {
        return nullptr;
    }
};
struct Properties : VXSDKPropertiesService {
    void showPropertiesForObjectWithID(const platform::UUID&, bool) override {}
    void showAppSettings() override {}
    void registerPropertyPageCollections(const std::vector<std::shared_ptr<VXPropertyPageCollection>>&,
                                         const std::shared_ptr<VXPropertyPageCollectionOwner>&) override {}
};
// This is the one service that main() keeps a pointer to, because it is fetched back from the
// registry and compared.
struct Settings : VXSDKSettingsService {
    bool isFuzzySearchEnabled() override { return true; }
};
// Both directions echo their input, so text survives a round trip, but nothing is enciphered.
// decryptString never fails and so has no use for its error parameter.
struct Encryption : VXSDKEncryptionService {
    std::string encryptString(const std::string& text) override { return text; }
    std::string decryptString(const std::string& text, ErrorPtr*) override { return text; }
};
struct ANSIFile : VXSDKANSIFileService {
    std::string convertANSITextFileToPlainTextStringWithANSIFilePath(const std::string&) override { return {}; }
};
struct Credential : VXSDKCredentialService {
    std::shared_ptr<VXEffectiveCredential> showCredentialPickerModalWithTitle(const std::string&, const std::string&,
                                                                              const ImagePtr&, bool, const std::string&,
                                                                              const std::string&,
                                                                              const std::string&) override {
        return nullptr;
    }
};
// Null stands for no image throughout, so whatever asks this host for an icon has to cope with
// getting none.
struct Images : VXSDKImageService {
    ImagePtr iconNamed(const std::string&, bool, bool, std::uint32_t) override { return nullptr; }
    ImagePtr imageNamed(const std::string&, bool, bool) override { return nullptr; }
    ImagePtr iconForLogLevel(VXLogLevel, std::uint32_t) override { return nullptr; }
    ImagePtr iconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>&, std::uint32_t) override {
        return nullptr;
    }
    ImagePtr connectionTemplateIconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>&,
                                                            std::uint32_t) override {
        return nullptr;
    }
    ImagePtr generateConnectionTemplateIconForDefaultConnectionIcon(const ImagePtr&, bool) override { return nullptr; }
    ImagePtr iconForOrvexDocumentDataContainer(const ContainerPtr&, std::uint32_t) override { return nullptr; }
    ImagePtr iconForDataContainer(const ContainerPtr&, bool) override { return nullptr; }
    ImagePtr iconForConnection(const ContainerPtr&, VXConnectionStatus, std::uint32_t) override { return nullptr; }
    // The parameter is a const reference and the result a value, so the caller receives a new
    // vector that holds the same shared objects in the same order. An empty list comes back empty.
    std::vector<std::shared_ptr<platform::Object>> encodeCustomImages(
        const std::vector<std::shared_ptr<platform::Object>>& images) override {
        return images;
    }
};
struct Server : VXSDKOrvexServerService {
    // The result of fromString is dereferenced at once, which is right only while the literal
    // parses as a URL. The host name lies under a top-level domain reserved never to resolve.
    platform::URL orvexServerWebsiteURL() override { return *platform::URL::fromString("https://example.invalid/"); }
    std::shared_ptr<VXOrvexServerExecutor> executorWithEndpoint(const std::shared_ptr<VXOrvexServerEndpoint>&,
                                                                const std::shared_ptr<VXOrvexServerTarget>&,
                                                                const std::shared_ptr<VXOrvexServerCommand>&) override {
        return nullptr;
    }
};
// An empty body is enough to make the struct instantiable, so the plugin interface has no pure
// virtual function left to implement.
struct Plugin : VXSDKPluginService {};
struct PrivateKey : VXSDKPrivateKeyService {
    std::shared_ptr<VXPrivateKeyInformation> privateKeyInformationWithKeyContent(const platform::Data&,
                                                                                 const std::string&) override {
        return nullptr;
    }
};
struct UI : VXSDKUIService {
    std::shared_ptr<VXCodeEditorView> createCodeEditorView() override { return nullptr; }
    std::shared_ptr<VXCodeEditorView> createCodeEditorViewWithSyntaxDefinitionName(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<VXUIThemeManagerProtocol> themeManager() override { return nullptr; }
    std::shared_ptr<VXIconChooserButtonDelegate> iconChooserButtonDelegate() override { return nullptr; }
};
struct Security : VXSDKSecurityAnalysisService {
    // The answer is 4 for every password, the empty one included, so it says nothing about the
    // text.
    std::uint64_t strengthOfPassword(const std::string&) override { return 4; }
};
// Events are dropped in all three forms: a bare string, a string with a map, and a string with a
// second string. A literal as second argument picks the last one, as it doesn't convert to a map.
struct Telemetry : VXSDKTelemetryService {
    void trackEvent(const std::string&) override {}
    void trackEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void trackEvent(const std::string&, const std::string&) override {}
};

// Work posted to the SDK's main run loop from another thread wakes the
// host's poll() on the loop's descriptor; the host then runs what is pending.
bool runLoopDrivenByHostPoll() {
    auto& loop = platform::RunLoop::main();
    // A plain bool is enough although two threads are involved. The worker only posts the inner
    // lambda, and that lambda sets ran when runPending() runs it on this thread. It holds a
    // reference to this local, so it has to run before the function returns.
    bool ran = false;
    std::thread worker([&loop, &ran] { loop.post([&ran] { ran = true; }); });
    // Joining before the poll means the work is already queued when poll() starts. The descriptor
    // therefore has to stay readable until the work is handled; waking only a poll() already in
    // progress would not be enough.
    worker.join();
    pollfd descriptor{loop.pollDescriptor(), POLLIN, 0};
    // The limit of 5000 milliseconds keeps a lost wake-up from hanging the program. poll() then
    // returns 0, or -1 on an error, and the ready == 1 test below rejects both.
    const int ready = ::poll(&descriptor, 1, 5000);
    // runPending() is called whatever poll() returned, so the posted lambda still gets its turn
    // after a timeout and isn't left behind with a reference to a dead local.
    const std::size_t count = loop.runPending();
    // Each condition covers a different failure: ready == 1 means the descriptor signalled, count
    // == 1 means exactly one piece of work was run, and ran means it was the lambda posted above.
    return ready == 1 && count == 1 && ran;
}

}  // namespace

int main() {
    auto settings = std::make_shared<Settings>();
    // The constructor takes the 18 services by position, so the order here has to follow its
    // parameter list. Each stub implements a different interface, so a swapped pair is caught by
    // the compiler. The registry is published before anything below asks for it.
    VXSDKServices::setShared(std::make_shared<VXSDKServices>(
        std::make_shared<Logging>(), std::make_shared<Localization>(), std::make_shared<Text>(),
        std::make_shared<Document>(), std::make_shared<Connection>(), std::make_shared<Dashboard>(),
        std::make_shared<Properties>(), settings, std::make_shared<Encryption>(), std::make_shared<ANSIFile>(),
        std::make_shared<Credential>(), std::make_shared<Images>(), std::make_shared<Server>(),
        std::make_shared<Plugin>(), std::make_shared<PrivateKey>(), std::make_shared<UI>(),
        std::make_shared<Security>(), std::make_shared<Telemetry>()));

    // Comparing shared pointers tests identity: the registry must return the very object passed
    // in, not another Settings with the same answers.
    const bool sameSettings = VXSDKServices::shared()->settingsService() == settings;
    // The framework's domain comes from the installed bundle's Info.plist.
    auto error = vx_errorWithDescription("consumer");
    // The comparison is exact, and the domain is also printed below, so a failed run shows what
    // was found instead.
    const bool frameworkDomain = error->domain() == "com.quillfen.OrvexSDKKit";
    const bool runLoop = runLoopDrivenByHostPoll();
    // host::Error and the global String are used next to the SDK's types in one translation unit,
    // which shows that the names can live side by side. The braces fill the two fields in order,
    // code 0 and message "none".
    const host::Error hostError{0, "none"};
    const String hostName("consumer");

    std::printf("%s: registry published: %s; framework domain: %s; run loop driven by poll: %s; host error: %s\n",
                hostName.text().c_str(), sameSettings ? "yes" : "no", error->domain().c_str(), runLoop ? "yes" : "no",
                hostError.message.c_str());
    // The && operators bind tighter than the conditional, so the exit status is 0 only when all
    // three checks hold, and a script can rely on it without reading the output.
    return sameSettings && frameworkDomain && runLoop ? 0 : 1;
}
