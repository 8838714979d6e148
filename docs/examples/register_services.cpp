// A small host: it implements the 18 services the SDK asks of a host,
// publishes them once at start-up, and then uses them the way a plug-in does,
// through VXSDKServices::shared(). It logs to standard error and translates
// its own texts from its bundle ("<program>.bundle" beside the program).
//
// The services that matter to this host do real work; the others answer as a
// host without that feature should: nothing found, nothing shown, and an
// error where the interface has a way to report one.
#include <OrvexSDKKit/OrvexSDKKit.h>

#include <cstdio>
#include <iostream>

namespace {

using platform::ErrorPtr;
using ContainerPtr = std::shared_ptr<VXDataContainer>;
using ImagePtr = std::shared_ptr<platform::Image>;

constexpr const char* hostErrorDomain = "com.example.host";

// --- The services this host provides for real. -----------------------------

// Log entries go to standard error, one line each. The message and details
// are data, never a format.
class StandardErrorLogger : public VXLogger {
public:
    void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                        const std::string& details) override {
        static const char* const levels[] = {"activity", "information", "warning", "error", "debug", "verbose"};
        auto index = static_cast<std::size_t>(level);
        std::cerr << '[' << (index < std::size(levels) ? levels[index] : "?") << "] "
                  << (category ? category->rawValue() : std::string("-")) << ": " << message;
        if (!details.empty()) std::cerr << " (" << details << ')';
        std::cerr << '\n';
    }
};

struct Logging : VXSDKLoggingService {
    std::shared_ptr<VXLogger> logger() override { return logger_; }
    std::shared_ptr<VXLogger> logger_ = std::make_shared<StandardErrorLogger>();
};

// The host's texts come from the "Localizable" tables of its own bundle, in
// the user's languages (see the host guide for the layout).
struct Localization : VXSDKLocalizationService {
    std::shared_ptr<VXLocalizer> localizer() override { return VXBundleLocalizer::main(); }
};

struct Text : VXSDKTextService {
    // Case-insensitive matching through the SDK's own test; this host has no
    // fuzzy matching of its own and treats a fuzzy request as a plain one.
    bool text(const std::string& text, const std::string& contains, bool caseInsensitive, bool) override {
        return textContainsCaseInsensitive(text, contains, caseInsensitive);
    }
    std::shared_ptr<VXReplacementTokenManager> replacementTokenManager() override { return nullptr; }
    std::string unescapeDataString(const std::string& text) override { return platform::URL::percentDecode(text); }
};

struct Settings : VXSDKSettingsService {
    bool isFuzzySearchEnabled() override { return false; }
};

struct Telemetry : VXSDKTelemetryService {
    // This host collects nothing.
    void trackEvent(const std::string&) override {}
    void trackEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void trackEvent(const std::string&, const std::string&) override {}
};

// --- The services of features this host does not have. ---------------------

// No document encryption: refusing is the only safe answer. Handing the text
// back would store a secret in clear.
struct Encryption : VXSDKEncryptionService {
    std::string encryptString(const std::string&) override {
        platform::raise(platform::Error::make(hostErrorDomain, 1, "This host cannot encrypt values."));
    }
    std::string decryptString(const std::string&, ErrorPtr* error) override {
        platform::setError(error, platform::Error::make(hostErrorDomain, 1, "This host cannot decrypt values."));
        return {};
    }
};

struct Security : VXSDKSecurityAnalysisService {
    // Without an analyser, no password is called strong (0 is the weakest).
    std::uint64_t strengthOfPassword(const std::string&) override { return 0; }
};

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
    std::shared_ptr<VXPowerShellParamConfig> powerShellParameterConfigForPowerShellConnectionDataContainer(
        const ContainerPtr&, ErrorPtr* error) override {
        return unsupported<VXPowerShellParamConfig>(error);
    }
    bool setPowerShellParameterConfig(const std::shared_ptr<VXPowerShellParamConfig>&, const ContainerPtr&,
                                      ErrorPtr* error) override {
        return unsupported<VXPowerShellParamConfig>(error) != nullptr;
    }
    std::shared_ptr<VXTerminalConnectionType> terminalConnectionTypeForTerminalConnectionDataContainer(
        const ContainerPtr&, ErrorPtr* error) override {
        return unsupported<VXTerminalConnectionType>(error);
    }
    bool setTerminalConnectionType(const std::shared_ptr<VXTerminalConnectionType>&, const ContainerPtr&,
                                   ErrorPtr* error) override {
        return unsupported<VXTerminalConnectionType>(error) != nullptr;
    }
    ContainerPtr defaultTerminalConnectionDataContainer() override { return nullptr; }

    // Failure the host's way: nothing, and the reason in the out-parameter.
    template <class T>
    static std::shared_ptr<T> unsupported(ErrorPtr* error) {
        platform::setError(error, platform::Error::make(hostErrorDomain, 2, "This host has no such connections."));
        return nullptr;
    }
};

struct Connection : VXSDKConnectionService {
    void connectWithConnectionID(const platform::UUID&) override {}
    void connectWithConnectionID(const platform::UUID&, const std::shared_ptr<platform::TabViewItem>&) override {}
    void connectAdHocWithConnectionString(const std::string&) override {}
    void connectAdHocWithConnectionString(const std::string&, const std::string&, const platform::UUID&) override {}
    void connectAdHocWithTemplateID(const platform::UUID&, const std::optional<std::string>&) override {}
    void connectAdHocWithObjectTypeName(const std::string&, const std::string&) override {}
    void connectAdHocWithProtocol(const std::string&, const std::string&) override {}
    void createAdHocConnection() override {}
    platform::UUID createAdHocConnectionWithParentConnectionID(const platform::UUID&, const platform::UUID&,
                                                               const std::string&, bool, bool) override {
        return platform::UUID();  // a new identifier that names no connection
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

struct ANSIFile : VXSDKANSIFileService {
    std::string convertANSITextFileToPlainTextStringWithANSIFilePath(const std::string&) override { return {}; }
};

struct Credential : VXSDKCredentialService {
    // The user cancels every picker this host would show.
    std::shared_ptr<VXEffectiveCredential> showCredentialPickerModalWithTitle(const std::string&, const std::string&,
                                                                              const ImagePtr&, bool, const std::string&,
                                                                              const std::string&,
                                                                              const std::string&) override {
        return nullptr;
    }
};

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
    std::vector<std::shared_ptr<platform::Object>> encodeCustomImages(
        const std::vector<std::shared_ptr<platform::Object>>&) override {
        return {};
    }
};

struct Server : VXSDKOrvexServerService {
    platform::URL orvexServerWebsiteURL() override { return *platform::URL::fromString("https://example.invalid/"); }
    std::shared_ptr<VXOrvexServerExecutor> executorWithEndpoint(const std::shared_ptr<VXOrvexServerEndpoint>&,
                                                                const std::shared_ptr<VXOrvexServerTarget>&,
                                                                const std::shared_ptr<VXOrvexServerCommand>&) override {
        return nullptr;
    }
};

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

}  // namespace

int main() {
    // Once, before any plug-in runs: the registry takes every service (none
    // may be missing) and can be published only once.
    VXSDKServices::setShared(std::make_shared<VXSDKServices>(
        std::make_shared<Logging>(), std::make_shared<Localization>(), std::make_shared<Text>(),
        std::make_shared<Document>(), std::make_shared<Connection>(), std::make_shared<Dashboard>(),
        std::make_shared<Properties>(), std::make_shared<Settings>(), std::make_shared<Encryption>(),
        std::make_shared<ANSIFile>(), std::make_shared<Credential>(), std::make_shared<Images>(),
        std::make_shared<Server>(), std::make_shared<Plugin>(), std::make_shared<PrivateKey>(), std::make_shared<UI>(),
        std::make_shared<Security>(), std::make_shared<Telemetry>()));

    // From here on, plug-in code reaches the host through the registry.
    auto services = VXSDKServices::shared();
    services->loggingService()->logger()->log("Services registered", VXLogLevel::information,
                                              VXLogCategory::application());
    auto localizer = services->localizationService()->localizer();
    std::printf("%s\n", localizer->localize("Connected to %@", "server01").c_str());
    std::printf("%s\n", localizer->localizeDotNETFormatString("{0} of {1} sessions open", "2", "3").c_str());

    ErrorPtr error;
    services->encryptionService()->decryptString("secret", &error);
    std::printf("decrypting: %s\n", error ? error->localizedDescription().c_str() : "done");
    return 0;
}
