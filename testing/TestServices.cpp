/*
 * Stands in for the SDK's services in tests. A call on one of the fakes goes to the replacement a
 * test has set; otherwise it is recorded in a log and gets a plain answer such as null, an empty
 * string or a blank image. One TestServices owns a Kit, which holds the fakes, the log they share
 * and the registry that code under test receives. Tests put in their own behaviour with replace(),
 * read calls() or callsOf() afterwards and use reset() between cases. Log and replacements are
 * guarded by locks, so calls may come from several threads.
 */
#include <OrvexSDKKit/testing/TestServices.h>

#include <algorithm>
#include <cctype>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>

namespace testkit {

// Prints a call the way it would be written, for readable test failures:
// telemetry.trackEvent(open, menu), or settings.isFuzzySearchEnabled() when there are no
// arguments. Arguments are not quoted, so a comma inside one looks like a separator.
std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.service << '.' << call.member << '(';
    for (std::size_t i = 0; i < call.arguments.size(); ++i) out << (i ? ", " : "") << call.arguments[i];
    return out << ')';
}

namespace {

// The calls of every service of one kit, in order.
class CallLog {
public:
    // The order of the log is the order in which callers get this lock, so calls from different
    // services on one thread appear just as they were made.
    void record(ServiceCall call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Returns a copy taken under the lock, so a test can walk through it while other threads go on
    // recording.
    std::vector<ServiceCall> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<ServiceCall> calls_;
};

// The text form of the arguments a call records.
std::string shown(const std::string& text) { return text; }
// A string literal would choose this overload over the std::string one, because pointer to bool is
// a built-in conversion. Text handed to record() therefore has to be a std::string already.
std::string shown(bool flag) { return flag ? "true" : "false"; }
// Other integer types, such as a 64-bit one, would be ambiguous between this and the bool form.
// That is why log level and connection status are turned into strings before they are recorded.
std::string shown(std::uint32_t number) { return std::to_string(number); }
std::string shown(const platform::UUID& id) { return id.uuidString(); }
// A missing value and the text "nil" look the same in the log.
std::string shown(const std::optional<std::string>& text) { return text ? *text : "nil"; }
// Records only whether an object was passed. A test that must know which object it was needs a
// replacement service that looks at the pointer.
template <class T>
std::string shown(const std::shared_ptr<T>& object) {
    return object ? "object" : "nil";
}
// A std::map is sorted by key, so the text does not depend on the order of insertion: b=2 and a=1
// give "{a=1, b=2}", and an empty map gives "{}".
std::string shown(const std::map<std::string, std::string>& properties) {
    std::string text;
    for (const auto& [key, value] : properties) text += (text.empty() ? "" : ", ") + key + "=" + value;
    return "{" + text + "}";
}

// What every kit service shares: the service in its place, if any, and
// the log its own answers are recorded in.
template <class Interface>
class KitService : public Interface {
public:
    // The name becomes the service part of each recorded call, and the log is shared with the
    // other services of the kit.
    KitService(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}

    // Takes effect from the next call on; null brings back the kit's own answers. The service must
    // not be this very object, or a call would pass itself on without end.
    void replaceWith(std::shared_ptr<Interface> service) {
        std::lock_guard lock(mutex_);
        replacement_ = std::move(service);
    }

protected:
    // Hands out a counted copy, so the lock is released before the call is passed on. The
    // replacement may then call replaceWith() itself without a deadlock, and it stays alive even
    // if another thread swaps it out during the call.
    std::shared_ptr<Interface> replacement() const {
        std::lock_guard lock(mutex_);
        return replacement_;
    }
    // Each argument goes through the shown() overload for its type, in parameter order; no
    // arguments give an empty list. A type without such an overload does not compile here and has
    // to be left out or turned into text by the caller.
    template <class... Arguments>
    void record(const char* member, const Arguments&... arguments) const {
        log_->record({name_, member, {shown(arguments)...}});
    }

private:
    std::string name_;
    std::shared_ptr<CallLog> log_;
    // Guards replacement_ alone. The name and the log pointer do not change after construction,
    // and the log has a lock of its own.
    mutable std::mutex mutex_;
    // Null while the kit answers for itself.
    std::shared_ptr<Interface> replacement_;
};

// Passes the call on to the service in place, else records it and answers
// what follows.
#define TESTKIT_PASS_ON(member, ...)                                   \
    if (auto other = replacement()) return other->member(__VA_ARGS__); \
    record(#member __VA_OPT__(, ) __VA_ARGS__)

// Passed-on calls leave no entry in the log, here as in the other services, because the macro
// returns before it reaches record(). A test that replaces a service has to observe the calls in
// its replacement.
class Logging final : public KitService<VXSDKLoggingService> {
public:
    using KitService::KitService;
    std::shared_ptr<VXLogger> logger() override {
        TESTKIT_PASS_ON(logger);
        // The shared nil logger is the answer here instead of a null pointer, so code under test
        // gets a logger to write to.
        return VXNilLogger::shared();
    }
};

class Localization final : public KitService<VXSDKLocalizationService> {
public:
    using KitService::KitService;
    std::shared_ptr<VXLocalizer> localizer() override {
        TESTKIT_PASS_ON(localizer);
        return VXBundleLocalizer::main();
    }
};

// Gives text answers by simple means: a plain substring search, no token manager and no
// unescaping.
class Text final : public KitService<VXSDKTextService> {
public:
    using KitService::KitService;
    using VXSDKTextService::text;
    // Declaring text here hides the overloads of the interface, which the using line above brings
    // back. The fuzzy flag is recorded and passed on but plays no part in the kit's own answer.
    bool text(const std::string& text, const std::string& contains, bool caseInsensitive, bool fuzzy) override {
        TESTKIT_PASS_ON(text, text, contains, caseInsensitive, fuzzy);
        // Works on its own copy, byte by byte, so letters that take several bytes in UTF-8 are not
        // folded as letters. The step through unsigned char is needed because std::tolower is
        // undefined for negative values other than EOF.
        auto fold = [caseInsensitive](std::string value) {
            if (caseInsensitive)
                std::transform(value.begin(), value.end(), value.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return value;
        };
        // With caseInsensitive, "Main Server" and "SERVER" become "main server" and "server",
        // found at position 5, so the answer is true; without it the answer is false. An empty
        // search text is found at position 0 and so matches everything.
        return fold(text).find(fold(contains)) != std::string::npos;
    }
    std::shared_ptr<VXReplacementTokenManager> replacementTokenManager() override {
        TESTKIT_PASS_ON(replacementTokenManager);
        return nullptr;
    }
    // The text comes back as it went in: "a%20b" stays "a%20b".
    std::string unescapeDataString(const std::string& text) override {
        TESTKIT_PASS_ON(unescapeDataString, text);
        return text;
    }
};

// Behaves like a document service with nothing in it: lookups answer null, an empty string or an
// empty list, and the setters report success without keeping anything. Data types and containers
// appear in the log just as "object" or "nil".
class Document final : public KitService<VXSDKOrvexDocumentService> {
public:
    using KitService::KitService;
    using ContainerPtr = std::shared_ptr<VXDataContainer>;
    std::shared_ptr<VXDataStore> dataStore() override {
        TESTKIT_PASS_ON(dataStore);
        return nullptr;
    }
    std::string objectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) override {
        TESTKIT_PASS_ON(objectTypeNameOfOrvexDocumentDataType, type);
        return {};
    }
    std::string fullObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) override {
        TESTKIT_PASS_ON(fullObjectTypeNameOfOrvexDocumentDataType, type);
        return {};
    }
    std::string shortObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) override {
        TESTKIT_PASS_ON(shortObjectTypeNameOfOrvexDocumentDataType, type);
        return {};
    }
    std::vector<ContainerPtr> assignableCredentialDataContainers() override {
        TESTKIT_PASS_ON(assignableCredentialDataContainers);
        return {};
    }
    std::vector<ContainerPtr> assignableRemoteDesktopGatewayDataContainers() override {
        TESTKIT_PASS_ON(assignableRemoteDesktopGatewayDataContainers);
        return {};
    }
    std::shared_ptr<platform::AttributedString> attributedTitleForSelectionMenuItemWithDataContainer(
        const ContainerPtr& container) override {
        TESTKIT_PASS_ON(attributedTitleForSelectionMenuItemWithDataContainer, container);
        return nullptr;
    }
    std::shared_ptr<VXDotNETObjectProtocol> orvexStoreForDataStore(const std::shared_ptr<VXDataStore>& store) override {
        TESTKIT_PASS_ON(orvexStoreForDataStore, store);
        return nullptr;
    }
    // Written out instead of using the macro because of the error parameter: a raw pointer would
    // match the bool form of shown() and be logged as true or false. The kit's own answer is null
    // and leaves *error untouched.
    std::shared_ptr<VXPowerShellParamConfig> powerShellParameterConfigForPowerShellConnectionDataContainer(
        const ContainerPtr& container, platform::ErrorPtr* error) override {
        if (auto other = replacement())
            return other->powerShellParameterConfigForPowerShellConnectionDataContainer(container, error);
        record("powerShellParameterConfigForPowerShellConnectionDataContainer", container);
        return nullptr;
    }
    // Reports success but stores nothing, so the getter above goes on answering null. A test that
    // needs the value back has to put in a service that keeps it.
    bool setPowerShellParameterConfig(const std::shared_ptr<VXPowerShellParamConfig>& config,
                                      const ContainerPtr& container, platform::ErrorPtr* error) override {
        if (auto other = replacement()) return other->setPowerShellParameterConfig(config, container, error);
        record("setPowerShellParameterConfig", config, container);
        return true;
    }
    std::shared_ptr<VXTerminalConnectionType> terminalConnectionTypeForTerminalConnectionDataContainer(
        const ContainerPtr& container, platform::ErrorPtr* error) override {
        if (auto other = replacement())
            return other->terminalConnectionTypeForTerminalConnectionDataContainer(container, error);
        record("terminalConnectionTypeForTerminalConnectionDataContainer", container);
        return nullptr;
    }
    // As with the PowerShell setter, true means only that the call was recorded; type and
    // container are in the log, the error pointer is not.
    bool setTerminalConnectionType(const std::shared_ptr<VXTerminalConnectionType>& type, const ContainerPtr& container,
                                   platform::ErrorPtr* error) override {
        if (auto other = replacement()) return other->setTerminalConnectionType(type, container, error);
        record("setTerminalConnectionType", type, container);
        return true;
    }
    ContainerPtr defaultTerminalConnectionDataContainer() override {
        TESTKIT_PASS_ON(defaultTerminalConnectionDataContainer);
        return nullptr;
    }
};

// Opens no connection; the log entry is the whole effect of a call. Overloads share one member
// name there, so callsOf("connectWithConnectionID") returns both forms, told apart by one or two
// arguments.
class Connection final : public KitService<VXSDKConnectionService> {
public:
    using KitService::KitService;
    // The macro also fits void methods, since C++ allows returning a void expression from one.
    void connectWithConnectionID(const platform::UUID& id) override { TESTKIT_PASS_ON(connectWithConnectionID, id); }
    void connectWithConnectionID(const platform::UUID& id, const std::shared_ptr<platform::TabViewItem>& tab) override {
        TESTKIT_PASS_ON(connectWithConnectionID, id, tab);
    }
    void connectAdHocWithConnectionString(const std::string& connectionString) override {
        TESTKIT_PASS_ON(connectAdHocWithConnectionString, connectionString);
    }
    void connectAdHocWithConnectionString(const std::string& connectionString, const std::string& name,
                                          const platform::UUID& referenceObjectID) override {
        TESTKIT_PASS_ON(connectAdHocWithConnectionString, connectionString, name, referenceObjectID);
    }
    // A missing host name is logged as "nil", so a test can tell it from an empty one.
    void connectAdHocWithTemplateID(const platform::UUID& templateID,
                                    const std::optional<std::string>& hostname) override {
        TESTKIT_PASS_ON(connectAdHocWithTemplateID, templateID, hostname);
    }
    void connectAdHocWithObjectTypeName(const std::string& objectTypeName, const std::string& hostname) override {
        TESTKIT_PASS_ON(connectAdHocWithObjectTypeName, objectTypeName, hostname);
    }
    void connectAdHocWithProtocol(const std::string& protocolName, const std::string& hostname) override {
        TESTKIT_PASS_ON(connectAdHocWithProtocol, protocolName, hostname);
    }
    void createAdHocConnection() override { TESTKIT_PASS_ON(createAdHocConnection); }
    // Nothing is created, and the answer is a default-constructed UUID. The log shows the five
    // arguments in parameter order, the two flags as true or false.
    platform::UUID createAdHocConnectionWithParentConnectionID(const platform::UUID& parent,
                                                               const platform::UUID& templateID,
                                                               const std::string& overwriteName, bool temporaryMode,
                                                               bool deleteTemporaryParent) override {
        TESTKIT_PASS_ON(createAdHocConnectionWithParentConnectionID, parent, templateID, overwriteName, temporaryMode,
                        deleteTemporaryParent);
        return platform::UUID();
    }
    void showReadOnlyDocumentFingerprintWarningForObjectID(const platform::UUID& id) override {
        TESTKIT_PASS_ON(showReadOnlyDocumentFingerprintWarningForObjectID, id);
    }
    void buildConnectUsingTemplateMenu(const std::shared_ptr<platform::Menu>& menu,
                                       const std::shared_ptr<platform::MenuItem>& headerItem,
                                       const std::shared_ptr<platform::Object>& actionTarget,
                                       const platform::Selector& actionSelector,
                                       const std::string& filterByTemplateObjectType) override {
        // The selector has no text form, so the call is passed on by hand and recorded with the
        // other four arguments. The kit adds nothing to the menu.
        if (auto other = replacement())
            return other->buildConnectUsingTemplateMenu(menu, headerItem, actionTarget, actionSelector,
                                                        filterByTemplateObjectType);
        record("buildConnectUsingTemplateMenu", menu, headerItem, actionTarget, filterByTemplateObjectType);
    }
};

// Knows no dashboards: each lookup answers null, so code under test takes its path for a missing
// type or controller unless a replacement supplies one.
class Dashboard final : public KitService<VXSDKDashboardService> {
public:
    using KitService::KitService;
    std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForObjectTypeName(const std::string& name) override {
        TESTKIT_PASS_ON(dashboardTypeForObjectTypeName, name);
        return nullptr;
    }
    std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForDataContainer(
        const std::shared_ptr<VXDataContainer>& container) override {
        TESTKIT_PASS_ON(dashboardTypeForDataContainer, container);
        return nullptr;
    }
    std::shared_ptr<VXDashboardController> instanceOfDotNETDashboardType(
        const std::shared_ptr<VXDotNETTypeProtocol>& type) override {
        TESTKIT_PASS_ON(instanceOfDotNETDashboardType, type);
        return nullptr;
    }
};

class Properties final : public KitService<VXSDKPropertiesService> {
public:
    using KitService::KitService;
    void showPropertiesForObjectWithID(const platform::UUID& id, bool force) override {
        TESTKIT_PASS_ON(showPropertiesForObjectWithID, id, force);
    }
    void showAppSettings() override { TESTKIT_PASS_ON(showAppSettings); }
    void registerPropertyPageCollections(const std::vector<std::shared_ptr<VXPropertyPageCollection>>& collections,
                                         const std::shared_ptr<VXPropertyPageCollectionOwner>& owner) override {
        if (auto other = replacement()) return other->registerPropertyPageCollections(collections, owner);
        // A vector of collections has no text form, so its size is logged instead: two collections
        // give "2 collection(s)", followed by whether there was an owner.
        record("registerPropertyPageCollections", std::to_string(collections.size()) + " collection(s)", owner);
    }
};

// Fuzzy search counts as switched off unless a replacement says otherwise.
class Settings final : public KitService<VXSDKSettingsService> {
public:
    using KitService::KitService;
    bool isFuzzySearchEnabled() override {
        TESTKIT_PASS_ON(isFuzzySearchEnabled);
        return false;
    }
};

// Both directions return their input, so a value encrypted and decrypted through the kit comes
// back equal. Text stored in between is readable, and the log holds it as well.
class Encryption final : public KitService<VXSDKEncryptionService> {
public:
    using KitService::KitService;
    std::string encryptString(const std::string& text) override {
        TESTKIT_PASS_ON(encryptString, text);
        return text;
    }
    // The kit's decryption does not fail and leaves *error alone; a test for the failing path
    // needs a replacement. The error pointer is kept out of the log, as in the document service.
    std::string decryptString(const std::string& text, platform::ErrorPtr* error) override {
        if (auto other = replacement()) return other->decryptString(text, error);
        record("decryptString", text);
        return text;
    }
};

class ANSIFile final : public KitService<VXSDKANSIFileService> {
public:
    using KitService::KitService;
    // The file is not opened, so the path need not exist; the answer is an empty string.
    std::string convertANSITextFileToPlainTextStringWithANSIFilePath(const std::string& path) override {
        TESTKIT_PASS_ON(convertANSITextFileToPlainTextStringWithANSIFilePath, path);
        return {};
    }
};

class Credential final : public KitService<VXSDKCredentialService> {
public:
    using KitService::KitService;
    std::shared_ptr<VXEffectiveCredential> showCredentialPickerModalWithTitle(
        const std::string& title, const std::string& subtitle, const std::shared_ptr<platform::Image>& headerImage,
        bool showRequestPermissions, const std::string& searchString, const std::string& username,
        const std::string& password) override {
        // No picker is shown. A replacement receives the full set of arguments, the password
        // included, whereas the kit answers null.
        if (auto other = replacement())
            return other->showCredentialPickerModalWithTitle(title, subtitle, headerImage, showRequestPermissions,
                                                             searchString, username, password);
        // The password is never recorded.
        record("showCredentialPickerModalWithTitle", title, subtitle, headerImage, showRequestPermissions, searchString,
               username);
        return nullptr;
    }
};

// Every image asked for is a blank one of the asked size (icons are
// square), so that code which needs an image finds one.
class Images final : public KitService<VXSDKImageService> {
public:
    using KitService::KitService;
    using VXSDKImageService::iconForDataContainer;
    // The size asked for is also that of the blank image, so layout code gets the dimensions it
    // expects; 0 falls back to 16.
    ImagePtr iconNamed(const std::string& name, bool isTemplate, bool isVector, std::uint32_t size) override {
        TESTKIT_PASS_ON(iconNamed, name, isTemplate, isVector, size);
        return blank(size);
    }
    ImagePtr imageNamed(const std::string& name, bool isTemplate, bool isVector) override {
        TESTKIT_PASS_ON(imageNamed, name, isTemplate, isVector);
        return blank(16);
    }
    // The level is logged by its number, since shown() has no form for the enumeration.
    ImagePtr iconForLogLevel(VXLogLevel level, std::uint32_t size) override {
        if (auto other = replacement()) return other->iconForLogLevel(level, size);
        record("iconForLogLevel", std::to_string(static_cast<std::int64_t>(level)), size);
        return blank(size);
    }
    ImagePtr iconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type, std::uint32_t size) override {
        TESTKIT_PASS_ON(iconForOrvexDocumentDataType, type, size);
        return blank(size);
    }
    ImagePtr connectionTemplateIconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type,
                                                            std::uint32_t size) override {
        TESTKIT_PASS_ON(connectionTemplateIconForOrvexDocumentDataType, type, size);
        return blank(size);
    }
    // An icon that is passed in comes back as the same object, with no template version drawn from
    // it. Only a null icon leads to a blank one.
    ImagePtr generateConnectionTemplateIconForDefaultConnectionIcon(const ImagePtr& icon, bool monochrome) override {
        TESTKIT_PASS_ON(generateConnectionTemplateIconForDefaultConnectionIcon, icon, monochrome);
        return icon ? icon : blank(16);
    }
    ImagePtr iconForOrvexDocumentDataContainer(const ContainerPtr& container, std::uint32_t size) override {
        TESTKIT_PASS_ON(iconForOrvexDocumentDataContainer, container, size);
        return blank(size);
    }
    // This overload has no size parameter, so the image is 16 by 16. The using line above keeps
    // the interface's other overloads reachable, which this declaration would hide.
    ImagePtr iconForDataContainer(const ContainerPtr& container, bool ignoreConnectionState) override {
        TESTKIT_PASS_ON(iconForDataContainer, container, ignoreConnectionState);
        return blank(16);
    }
    ImagePtr iconForConnection(const ContainerPtr& container, VXConnectionStatus status, std::uint32_t size) override {
        if (auto other = replacement()) return other->iconForConnection(container, status, size);
        record("iconForConnection", container, std::to_string(static_cast<std::uint64_t>(status)), size);
        return blank(size);
    }
    // The result is empty however many images come in, so callers must not pair it with the input
    // by index. Only the count is logged, such as "3 image(s)".
    std::vector<std::shared_ptr<platform::Object>> encodeCustomImages(
        const std::vector<std::shared_ptr<platform::Object>>& images) override {
        if (auto other = replacement()) return other->encodeCustomImages(images);
        record("encodeCustomImages", std::to_string(images.size()) + " image(s)");
        return {};
    }

private:
    // Makes a new image for each call, so a test that changes one does not affect the next. A size
    // of 0 becomes 16, which keeps the sides above zero.
    static ImagePtr blank(std::uint32_t size) {
        const double side = size ? size : 16;
        return std::make_shared<platform::Image>(platform::Size{side, side});
    }
};

// Contacts no server: the website address is a default-constructed URL and the executor is null,
// with endpoint, target and command logged as "object" or "nil".
class Server final : public KitService<VXSDKOrvexServerService> {
public:
    using KitService::KitService;
    platform::URL orvexServerWebsiteURL() override {
        TESTKIT_PASS_ON(orvexServerWebsiteURL);
        return platform::URL();
    }
    std::shared_ptr<VXOrvexServerExecutor> executorWithEndpoint(
        const std::shared_ptr<VXOrvexServerEndpoint>& endpoint, const std::shared_ptr<VXOrvexServerTarget>& target,
        const std::shared_ptr<VXOrvexServerCommand>& command) override {
        TESTKIT_PASS_ON(executorWithEndpoint, endpoint, target, command);
        return nullptr;
    }
};

// Overrides nothing and so records nothing; it fills the plugin place that the registry's
// constructor asks for.
class Plugin final : public KitService<VXSDKPluginService> {
public:
    using KitService::KitService;
};

class PrivateKey final : public KitService<VXSDKPrivateKeyService> {
public:
    using KitService::KitService;
    // The content is not parsed, so a valid key gets null just as a damaged one does. A 300-byte
    // key is logged as "300 bytes".
    std::shared_ptr<VXPrivateKeyInformation> privateKeyInformationWithKeyContent(
        const platform::Data& keyContent, const std::string& passphrase) override {
        if (auto other = replacement()) return other->privateKeyInformationWithKeyContent(keyContent, passphrase);
        // Neither the key nor its passphrase is recorded.
        record("privateKeyInformationWithKeyContent", std::to_string(keyContent.size()) + " bytes");
        return nullptr;
    }
};

// Creates no views and has no theme manager or delegate; null is the answer in each case, so code
// that needs a real editor view has to be given a replacement.
class UI final : public KitService<VXSDKUIService> {
public:
    using KitService::KitService;
    std::shared_ptr<VXCodeEditorView> createCodeEditorView() override {
        TESTKIT_PASS_ON(createCodeEditorView);
        return nullptr;
    }
    std::shared_ptr<VXCodeEditorView> createCodeEditorViewWithSyntaxDefinitionName(const std::string& name) override {
        TESTKIT_PASS_ON(createCodeEditorViewWithSyntaxDefinitionName, name);
        return nullptr;
    }
    std::shared_ptr<VXUIThemeManagerProtocol> themeManager() override {
        TESTKIT_PASS_ON(themeManager);
        return nullptr;
    }
    std::shared_ptr<VXIconChooserButtonDelegate> iconChooserButtonDelegate() override {
        TESTKIT_PASS_ON(iconChooserButtonDelegate);
        return nullptr;
    }
};

class SecurityAnalysis final : public KitService<VXSDKSecurityAnalysisService> {
public:
    using KitService::KitService;
    // The answer is 0 whatever the password, while "secret" is logged as "6 bytes". The count is
    // in bytes, so a letter outside ASCII counts more than once in UTF-8.
    std::uint64_t strengthOfPassword(const std::string& password) override {
        if (auto other = replacement()) return other->strengthOfPassword(password);
        record("strengthOfPassword", std::to_string(password.size()) + " bytes");  // never the password
        return 0;
    }
};

// The three overloads are logged under the same member name. Their arguments tell them apart:
// (open) for a bare event, (open, {a=1}) for a map and (open, menu) for a single property.
class Telemetry final : public KitService<VXSDKTelemetryService> {
public:
    using KitService::KitService;
    void trackEvent(const std::string& name) override { TESTKIT_PASS_ON(trackEvent, name); }
    void trackEvent(const std::string& name, const std::map<std::string, std::string>& properties) override {
        TESTKIT_PASS_ON(trackEvent, name, properties);
    }
    void trackEvent(const std::string& name, const std::string& property) override {
        TESTKIT_PASS_ON(trackEvent, name, property);
    }
};

#undef TESTKIT_PASS_ON

}  // namespace

// Holds the services by their concrete types because replaceWith() belongs to KitService, not to
// the interfaces. The registry is given the same objects, so a later replacement also reaches code
// that already holds a service.
struct TestServices::Kit {
    // Must stay the first member: members are initialised in the order of declaration, and each
    // service below takes this log.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<Logging> logging = std::make_shared<Logging>("logging", log);
    std::shared_ptr<Localization> localization = std::make_shared<Localization>("localization", log);
    std::shared_ptr<Text> text = std::make_shared<Text>("text", log);
    // The string is what tests see in a printed call, and it can differ from the field's name, as
    // here and for the server.
    std::shared_ptr<Document> document = std::make_shared<Document>("orvexDocument", log);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>("connection", log);
    std::shared_ptr<Dashboard> dashboard = std::make_shared<Dashboard>("dashboard", log);
    std::shared_ptr<Properties> properties = std::make_shared<Properties>("properties", log);
    std::shared_ptr<Settings> settings = std::make_shared<Settings>("settings", log);
    std::shared_ptr<Encryption> encryption = std::make_shared<Encryption>("encryption", log);
    std::shared_ptr<ANSIFile> ansiFile = std::make_shared<ANSIFile>("ansiFile", log);
    std::shared_ptr<Credential> credential = std::make_shared<Credential>("credential", log);
    std::shared_ptr<Images> image = std::make_shared<Images>("image", log);
    std::shared_ptr<Server> server = std::make_shared<Server>("orvexServer", log);
    std::shared_ptr<Plugin> plugin = std::make_shared<Plugin>("plugin", log);
    std::shared_ptr<PrivateKey> privateKey = std::make_shared<PrivateKey>("privateKey", log);
    std::shared_ptr<UI> ui = std::make_shared<UI>("ui", log);
    std::shared_ptr<SecurityAnalysis> securityAnalysis = std::make_shared<SecurityAnalysis>("securityAnalysis", log);
    std::shared_ptr<Telemetry> telemetry = std::make_shared<Telemetry>("telemetry", log);
    // Must stay the last member, as it takes the services above. They are passed by position, so
    // the order has to follow the constructor of VXSDKServices.
    std::shared_ptr<VXSDKServices> registry = std::make_shared<VXSDKServices>(
        logging, localization, text, document, connection, dashboard, properties, settings, encryption, ansiFile,
        credential, image, server, plugin, privateKey, ui, securityAnalysis, telemetry);
};

TestServices::TestServices() : kit_(std::make_unique<Kit>()) {}
// Defined here because destroying the unique_ptr needs the complete Kit, which exists only in this
// source file.
TestServices::~TestServices() = default;

// Brings back the kit's own answers and empties the log, while the registry and its services stay
// the same objects. A service added to the kit needs a line here too, or its replacement would
// carry over into the next test.
void TestServices::reset() {
    // The empty pointer is typed so that it selects the overload for this service; a bare nullptr
    // would fit them all and be ambiguous.
    replace(std::shared_ptr<VXSDKLoggingService>());
    replace(std::shared_ptr<VXSDKLocalizationService>());
    replace(std::shared_ptr<VXSDKTextService>());
    replace(std::shared_ptr<VXSDKOrvexDocumentService>());
    replace(std::shared_ptr<VXSDKConnectionService>());
    replace(std::shared_ptr<VXSDKDashboardService>());
    replace(std::shared_ptr<VXSDKPropertiesService>());
    replace(std::shared_ptr<VXSDKSettingsService>());
    replace(std::shared_ptr<VXSDKEncryptionService>());
    replace(std::shared_ptr<VXSDKANSIFileService>());
    replace(std::shared_ptr<VXSDKCredentialService>());
    replace(std::shared_ptr<VXSDKImageService>());
    replace(std::shared_ptr<VXSDKOrvexServerService>());
    replace(std::shared_ptr<VXSDKPluginService>());
    replace(std::shared_ptr<VXSDKPrivateKeyService>());
    replace(std::shared_ptr<VXSDKUIService>());
    replace(std::shared_ptr<VXSDKSecurityAnalysisService>());
    replace(std::shared_ptr<VXSDKTelemetryService>());
    // Comes last, so calls made while the replacements were being taken out are dropped as well.
    clearCalls();
}

// A service taken from the registry can be used after this object has gone, because it shares
// ownership of the log.
std::shared_ptr<VXSDKServices> TestServices::registry() const { return kit_->registry; }

// One instance for the whole process, made and published as the shared registry on the first call.
// Call it before the code under test asks for shared services. Its replacements and log carry over
// from test to test, so each test should begin with reset().
TestServices& TestServices::published() {
    // The initialiser runs once, even if several threads arrive together. Only a reference is kept
    // and the object is not deleted, so code that still uses the services while the program exits
    // finds them alive.
    static auto& services = *[] {
        auto* created = new TestServices();
        VXSDKServices::setShared(created->registry());
        return created;
    }();
    return services;
}

std::vector<ServiceCall> TestServices::calls() const { return kit_->log->calls(); }

// Compares the member name alone, without the service or the overload, and keeps the order of the
// calls. It filters a copy, so the log itself is unchanged; a name that was not called gives an
// empty list.
std::vector<ServiceCall> TestServices::callsOf(const std::string& member) const {
    auto all = calls();
    std::erase_if(all, [&](const ServiceCall& call) { return call.member != member; });
    return all;
}

// Forgets the calls so far but leaves replacements in place, which suits a test that wants to look
// only at what follows its set-up.
void TestServices::clearCalls() { kit_->log->clear(); }

// The interface type of the pointer decides which service is replaced, here and in the overloads
// below. A pointer to a test's own class converts by itself, but a class that implements two of
// the interfaces has to be cast to the one that is meant.
void TestServices::replace(std::shared_ptr<VXSDKLoggingService> service) { kit_->logging->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKLocalizationService> service) {
    kit_->localization->replaceWith(service);
}
void TestServices::replace(std::shared_ptr<VXSDKTextService> service) { kit_->text->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKOrvexDocumentService> service) { kit_->document->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKConnectionService> service) { kit_->connection->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKDashboardService> service) { kit_->dashboard->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKPropertiesService> service) { kit_->properties->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKSettingsService> service) { kit_->settings->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKEncryptionService> service) { kit_->encryption->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKANSIFileService> service) { kit_->ansiFile->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKCredentialService> service) { kit_->credential->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKImageService> service) { kit_->image->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKOrvexServerService> service) { kit_->server->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKPluginService> service) { kit_->plugin->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKPrivateKeyService> service) { kit_->privateKey->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKUIService> service) { kit_->ui->replaceWith(service); }
void TestServices::replace(std::shared_ptr<VXSDKSecurityAnalysisService> service) {
    kit_->securityAnalysis->replaceWith(service);
}
void TestServices::replace(std::shared_ptr<VXSDKTelemetryService> service) { kit_->telemetry->replaceWith(service); }

}  // namespace testkit
