/*
 * Gives tests a full set of host services whose answers they script. Each service interface has a
 * double of its own; MockServices creates one of each and passes them to a VXSDKServices registry,
 * while the test keeps hold of the same instances to set expectations on them. A call without an
 * action gets GoogleMock's default answer: a null pointer, false, zero, or an empty string or
 * vector. Expectations belong before the code under test runs, since GoogleMock does not support
 * setting them once calls have begun.
 */
#pragma once

// GoogleMock doubles of the 18 host services and a registry built from them.

#include <gmock/gmock.h>

#include <OrvexSDKKit/runtime/VXSDKServices.h>

namespace testkit {

using platform::ErrorPtr;
using ContainerPtr = std::shared_ptr<VXDataContainer>;
using ImagePtr = std::shared_ptr<platform::Image>;

// A test of logging returns a logger from here, such as a MockLogger; without an action the answer
// is a null pointer.
class MockLoggingService : public VXSDKLoggingService {
public:
    MOCK_METHOD(std::shared_ptr<VXLogger>, logger, (), (override));
};

// A test of localised text returns a MockLocalizer from here. The default is a null pointer, not a
// localizer that echoes its keys.
class MockLocalizationService : public VXSDKLocalizationService {
public:
    MOCK_METHOD(std::shared_ptr<VXLocalizer>, localizer, (), (override));
};

class MockTextService : public VXSDKTextService {
public:
    using VXSDKTextService::text;
    // Only this four-argument form is mocked. Any other overload of text comes from the base
    // through the using line, and expectations set here do not count calls to it directly.
    MOCK_METHOD(bool, text, (const std::string&, const std::string&, bool, bool), (override));
    MOCK_METHOD(std::shared_ptr<VXReplacementTokenManager>, replacementTokenManager, (), (override));
    // The default is an empty string, not the input. Where the code under test goes on with the
    // text, ReturnArg<0>() passes it through unchanged.
    MOCK_METHOD(std::string, unescapeDataString, (const std::string&), (override));
};

class MockOrvexDocumentService : public VXSDKOrvexDocumentService {
public:
    MOCK_METHOD(std::shared_ptr<VXDataStore>, dataStore, (), (override));
    // This and the next two calls take the same data type but are mocked separately, so an answer
    // set for one name leaves the other two empty.
    MOCK_METHOD(std::string, objectTypeNameOfOrvexDocumentDataType, (const std::shared_ptr<VXDataType>&), (override));
    MOCK_METHOD(std::string, fullObjectTypeNameOfOrvexDocumentDataType, (const std::shared_ptr<VXDataType>&),
                (override));
    MOCK_METHOD(std::string, shortObjectTypeNameOfOrvexDocumentDataType, (const std::shared_ptr<VXDataType>&),
                (override));
    MOCK_METHOD(std::vector<ContainerPtr>, assignableCredentialDataContainers, (), (override));
    MOCK_METHOD(std::vector<ContainerPtr>, assignableRemoteDesktopGatewayDataContainers, (), (override));
    MOCK_METHOD(std::shared_ptr<platform::AttributedString>, attributedTitleForSelectionMenuItemWithDataContainer,
                (const ContainerPtr&), (override));
    MOCK_METHOD(std::shared_ptr<VXDotNETObjectProtocol>, orvexStoreForDataStore, (const std::shared_ptr<VXDataStore>&),
                (override));
    // By default this answers null and leaves the error slot untouched. A test of the failure path
    // fills the slot itself, for instance with DoAll(SetArgPointee<1>(error), Return(nullptr)),
    // which needs the caller to pass a non-null slot.
    MOCK_METHOD(std::shared_ptr<VXPowerShellParamConfig>, powerShellParameterConfigForPowerShellConnectionDataContainer,
                (const ContainerPtr&, ErrorPtr*), (override));
    // Answers false by default. The error slot is argument 2 here, not 1 as in the getter above,
    // so an action that fills it uses SetArgPointee<2>.
    MOCK_METHOD(bool, setPowerShellParameterConfig,
                (const std::shared_ptr<VXPowerShellParamConfig>&, const ContainerPtr&, ErrorPtr*), (override));
    MOCK_METHOD(std::shared_ptr<VXTerminalConnectionType>, terminalConnectionTypeForTerminalConnectionDataContainer,
                (const ContainerPtr&, ErrorPtr*), (override));
    MOCK_METHOD(bool, setTerminalConnectionType,
                (const std::shared_ptr<VXTerminalConnectionType>&, const ContainerPtr&, ErrorPtr*), (override));
    MOCK_METHOD(ContainerPtr, defaultTerminalConnectionDataContainer, (), (override));
};

class MockConnectionService : public VXSDKConnectionService {
public:
    // The two overloads are told apart by argument count: connectWithConnectionID(_) matches this
    // one and connectWithConnectionID(_, _) the next. An expectation on one does not count calls
    // of the other.
    MOCK_METHOD(void, connectWithConnectionID, (const platform::UUID&), (override));
    MOCK_METHOD(void, connectWithConnectionID, (const platform::UUID&, const std::shared_ptr<platform::TabViewItem>&),
                (override));
    MOCK_METHOD(void, connectAdHocWithConnectionString, (const std::string&), (override));
    MOCK_METHOD(void, connectAdHocWithConnectionString, (const std::string&, const std::string&, const platform::UUID&),
                (override));
    // The second argument may be absent, which is not the same as an empty string:
    // Eq(std::nullopt) matches the first, Optional(std::string()) the second.
    MOCK_METHOD(void, connectAdHocWithTemplateID, (const platform::UUID&, const std::optional<std::string>&),
                (override));
    MOCK_METHOD(void, connectAdHocWithObjectTypeName, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, connectAdHocWithProtocol, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, createAdHocConnection, (), (override));
    // Two UUIDs and two bools stand side by side, so a swapped pair still compiles; distinct
    // values in the matchers reveal it. A test that follows the new connection returns a known ID
    // itself.
    MOCK_METHOD(platform::UUID, createAdHocConnectionWithParentConnectionID,
                (const platform::UUID&, const platform::UUID&, const std::string&, bool, bool), (override));
    MOCK_METHOD(void, showReadOnlyDocumentFingerprintWarningForObjectID, (const platform::UUID&), (override));
    // The double leaves the menu as it was passed. A test that needs items in it adds them in an
    // action of its own.
    MOCK_METHOD(void, buildConnectUsingTemplateMenu,
                (const std::shared_ptr<platform::Menu>&, const std::shared_ptr<platform::MenuItem>&,
                 const std::shared_ptr<platform::Object>&, const platform::Selector&, const std::string&),
                (override));
};

class MockDashboardService : public VXSDKDashboardService {
public:
    MOCK_METHOD(std::shared_ptr<VXDotNETTypeProtocol>, dashboardTypeForObjectTypeName, (const std::string&),
                (override));
    MOCK_METHOD(std::shared_ptr<VXDotNETTypeProtocol>, dashboardTypeForDataContainer, (const ContainerPtr&),
                (override));
    // Takes the kind of type object that the two lookups above answer. A test that follows the
    // whole path gives both steps an answer, first a type and then a controller, because the
    // defaults are null at each.
    MOCK_METHOD(std::shared_ptr<VXDashboardController>, instanceOfDotNETDashboardType,
                (const std::shared_ptr<VXDotNETTypeProtocol>&), (override));
};

class MockPropertiesService : public VXSDKPropertiesService {
public:
    MOCK_METHOD(void, showPropertiesForObjectWithID, (const platform::UUID&, bool), (override));
    MOCK_METHOD(void, showAppSettings, (), (override));
    // The double does not keep the collections for later. SaveArg<0>() copies the vector out when
    // a test wants to look at it after the call.
    MOCK_METHOD(void, registerPropertyPageCollections,
                (const std::vector<std::shared_ptr<VXPropertyPageCollection>>&,
                 const std::shared_ptr<VXPropertyPageCollectionOwner>&),
                (override));
};

class MockSettingsService : public VXSDKSettingsService {
public:
    // Fuzzy search is off by default, so a test of it returns true here.
    MOCK_METHOD(bool, isFuzzySearchEnabled, (), (override));
};

class MockEncryptionService : public VXSDKEncryptionService {
public:
    // Nothing is encrypted, and both directions answer an empty string by default, so a round trip
    // loses its input. A test that needs one scripts the pair, for instance adding a prefix here
    // and removing it in decryptString.
    MOCK_METHOD(std::string, encryptString, (const std::string&), (override));
    MOCK_METHOD(std::string, decryptString, (const std::string&, ErrorPtr*), (override));
};

class MockANSIFileService : public VXSDKANSIFileService {
public:
    // The path is only an argument to match; no file is opened, so it need not exist.
    MOCK_METHOD(std::string, convertANSITextFileToPlainTextStringWithANSIFilePath, (const std::string&), (override));
};

class MockCredentialService : public VXSDKCredentialService {
public:
    // Returns at once and opens no window, so a test never waits for a choice. The credential is
    // null unless the test supplies one.
    MOCK_METHOD(std::shared_ptr<VXEffectiveCredential>, showCredentialPickerModalWithTitle,
                (const std::string&, const std::string&, const ImagePtr&, bool, const std::string&, const std::string&,
                 const std::string&),
                (override));
};

class MockImageService : public VXSDKImageService {
public:
    using VXSDKImageService::iconForDataContainer;
    MOCK_METHOD(ImagePtr, iconNamed, (const std::string&, bool, bool, std::uint32_t), (override));
    MOCK_METHOD(ImagePtr, imageNamed, (const std::string&, bool, bool), (override));
    MOCK_METHOD(ImagePtr, iconForLogLevel, (VXLogLevel, std::uint32_t), (override));
    MOCK_METHOD(ImagePtr, iconForOrvexDocumentDataType, (const std::shared_ptr<VXDataType>&, std::uint32_t),
                (override));
    MOCK_METHOD(ImagePtr, connectionTemplateIconForOrvexDocumentDataType,
                (const std::shared_ptr<VXDataType>&, std::uint32_t), (override));
    MOCK_METHOD(ImagePtr, generateConnectionTemplateIconForDefaultConnectionIcon, (const ImagePtr&, bool), (override));
    MOCK_METHOD(ImagePtr, iconForOrvexDocumentDataContainer, (const ContainerPtr&, std::uint32_t), (override));
    // Only the form with the bool is mocked; the using line keeps the base's other overloads
    // callable on the double.
    MOCK_METHOD(ImagePtr, iconForDataContainer, (const ContainerPtr&, bool), (override));
    MOCK_METHOD(ImagePtr, iconForConnection, (const ContainerPtr&, VXConnectionStatus, std::uint32_t), (override));
    // The default result is an empty vector however many images go in, so code that pairs results
    // with inputs needs an action here.
    MOCK_METHOD(std::vector<std::shared_ptr<platform::Object>>, encodeCustomImages,
                (const std::vector<std::shared_ptr<platform::Object>>&), (override));
};

class MockOrvexServerService : public VXSDKOrvexServerService {
public:
    MOCK_METHOD(platform::URL, orvexServerWebsiteURL, (), (override));
    // Nothing is sent to a server: the test supplies the executor, and the default is null.
    MOCK_METHOD(std::shared_ptr<VXOrvexServerExecutor>, executorWithEndpoint,
                (const std::shared_ptr<VXOrvexServerEndpoint>&, const std::shared_ptr<VXOrvexServerTarget>&,
                 const std::shared_ptr<VXOrvexServerCommand>&),
                (override));
};

// Has no mocked methods, so no expectation can be set on it and it behaves as its base does. That
// is why MockServices holds it without NiceMock, which would have nothing to silence.
class MockPluginService : public VXSDKPluginService {};

class MockPrivateKeyService : public VXSDKPrivateKeyService {
public:
    MOCK_METHOD(std::shared_ptr<VXPrivateKeyInformation>, privateKeyInformationWithKeyContent,
                (const platform::Data&, const std::string&), (override));
};

class MockUIService : public VXSDKUIService {
public:
    MOCK_METHOD(std::shared_ptr<VXCodeEditorView>, createCodeEditorView, (), (override));
    MOCK_METHOD(std::shared_ptr<VXCodeEditorView>, createCodeEditorViewWithSyntaxDefinitionName, (const std::string&),
                (override));
    MOCK_METHOD(std::shared_ptr<VXUIThemeManagerProtocol>, themeManager, (), (override));
    MOCK_METHOD(std::shared_ptr<VXIconChooserButtonDelegate>, iconChooserButtonDelegate, (), (override));
};

class MockSecurityAnalysisService : public VXSDKSecurityAnalysisService {
public:
    // The default strength is 0 for any password, so a test of a particular rating returns its
    // number.
    MOCK_METHOD(std::uint64_t, strengthOfPassword, (const std::string&), (override));
};

class MockTelemetryService : public VXSDKTelemetryService {
public:
    MOCK_METHOD(void, trackEvent, (const std::string&), (override));
    // The extra parentheses around the map type keep its comma from splitting the macro's argument
    // list.
    MOCK_METHOD(void, trackEvent, (const std::string&, (const std::map<std::string, std::string>&)), (override));
    // Two overloads take two arguments, so trackEvent(_, _) is ambiguous. A typed matcher such as
    // A<const std::string&>() for the second argument picks this one.
    MOCK_METHOD(void, trackEvent, (const std::string&, const std::string&), (override));
};

// All 18 doubles (nice mocks: calls without expectations are allowed) and a
// registry over them. Tests set expectations on the members they care about.
struct MockServices {
    // Silences only calls to methods that have no expectation. Once a method has an EXPECT_CALL, a
    // call that matches none of its expectations still fails the test.
    template <class T>
    using Nice = ::testing::NiceMock<T>;

    // The doubles are held by shared pointer, so a copy of this struct drives the same doubles,
    // not fresh ones.
    std::shared_ptr<Nice<MockLoggingService>> logging = std::make_shared<Nice<MockLoggingService>>();
    std::shared_ptr<Nice<MockLocalizationService>> localization = std::make_shared<Nice<MockLocalizationService>>();
    std::shared_ptr<Nice<MockTextService>> text = std::make_shared<Nice<MockTextService>>();
    std::shared_ptr<Nice<MockOrvexDocumentService>> document = std::make_shared<Nice<MockOrvexDocumentService>>();
    std::shared_ptr<Nice<MockConnectionService>> connection = std::make_shared<Nice<MockConnectionService>>();
    std::shared_ptr<Nice<MockDashboardService>> dashboard = std::make_shared<Nice<MockDashboardService>>();
    std::shared_ptr<Nice<MockPropertiesService>> properties = std::make_shared<Nice<MockPropertiesService>>();
    std::shared_ptr<Nice<MockSettingsService>> settings = std::make_shared<Nice<MockSettingsService>>();
    std::shared_ptr<Nice<MockEncryptionService>> encryption = std::make_shared<Nice<MockEncryptionService>>();
    std::shared_ptr<Nice<MockANSIFileService>> ansiFile = std::make_shared<Nice<MockANSIFileService>>();
    std::shared_ptr<Nice<MockCredentialService>> credential = std::make_shared<Nice<MockCredentialService>>();
    std::shared_ptr<Nice<MockImageService>> image = std::make_shared<Nice<MockImageService>>();
    std::shared_ptr<Nice<MockOrvexServerService>> server = std::make_shared<Nice<MockOrvexServerService>>();
    std::shared_ptr<MockPluginService> plugin = std::make_shared<MockPluginService>();
    std::shared_ptr<Nice<MockPrivateKeyService>> privateKey = std::make_shared<Nice<MockPrivateKeyService>>();
    std::shared_ptr<Nice<MockUIService>> ui = std::make_shared<Nice<MockUIService>>();
    std::shared_ptr<Nice<MockSecurityAnalysisService>> security = std::make_shared<Nice<MockSecurityAnalysisService>>();
    std::shared_ptr<Nice<MockTelemetryService>> telemetry = std::make_shared<Nice<MockTelemetryService>>();

    // A registry that stays published outlives the test's checks; its doubles
    // are never destroyed, which GoogleMock would otherwise report at exit.
    void allowLeaks() const {
        // GoogleMock knows a mock by its address, hence the untyped pointers. The plugin double is
        // left out because it has no mocked methods to track; a new double that has some needs an
        // entry here. Expectations are normally verified on destruction, so on doubles that live
        // until exit a test calls Mock::VerifyAndClearExpectations itself.
        for (const void* mock : std::initializer_list<const void*>{
                 logging.get(), localization.get(), text.get(), document.get(), connection.get(), dashboard.get(),
                 properties.get(), settings.get(), encryption.get(), ansiFile.get(), credential.get(), image.get(),
                 server.get(), privateKey.get(), ui.get(), security.get(), telemetry.get()})
            ::testing::Mock::AllowLeak(mock);
    }

    // Each call makes a new registry over the same doubles. The services go in by position, in the
    // order of the members above.
    std::shared_ptr<VXSDKServices> registry() const {
        return std::make_shared<VXSDKServices>(logging, localization, text, document, connection, dashboard, properties,
                                               settings, encryption, ansiFile, credential, image, server, plugin,
                                               privateKey, ui, security, telemetry);
    }
};

}  // namespace testkit

namespace testkit {

// The registry can be published once per process. Tests that need a
// published registry share this one; each should set its own expectations and
// not rely on what an earlier test left on the doubles.
MockServices& publishedMockServices();

}  // namespace testkit
