// The key classes: their tree (which differs from the accessors'), and keys
// whose spelling is irregular and must survive letter for letter.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include <OrvexSDKKit/accessors/CrashReportLinkToDoProperties.h>
#include <OrvexSDKKit/accessors/GatewayProperties.h>
#include <OrvexSDKKit/accessors/PowerShellProperties.h>
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/TerminalProperties.h>
#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>
#include <OrvexSDKKit/datamodel/CredentialProperties.h>
#include <OrvexSDKKit/datamodel/DocumentProperties.h>
#include <OrvexSDKKit/datamodel/InformationProperties.h>
#include <OrvexSDKKit/datamodel/TaskProperties.h>

namespace {

namespace K = VXDataKeys::OrvexDocument;
namespace A = VXDataPropertyAccessors::OrvexDocument;

// Where the two trees part.
static_assert(!std::is_base_of_v<K::Base, K::Object> && std::is_base_of_v<A::Base, A::Object>);
// These checks run at compile time, so a change in either tree stops the build instead of failing
// a test. is_base_of_v also counts indirect bases, so the negated half rules out Base anywhere
// above the key class, not just as its direct parent.
static_assert(!std::is_base_of_v<K::Base, K::ConfigElement> && std::is_base_of_v<A::Base, A::ConfigElement>);
static_assert(!std::is_base_of_v<K::Base, K::Link> && std::is_base_of_v<A::Base, A::Link>);
// The key class of a credential hangs under Base without passing through ConfigElement, while its
// accessor on the next line does pass through it. Keys declared in ConfigElement therefore can't
// be reached by way of K::Credential.
static_assert(std::is_base_of_v<K::Base, K::Credential> && !std::is_base_of_v<K::ConfigElement, K::Credential>);
static_assert(std::is_base_of_v<A::ConfigElement, A::Credential>);
static_assert(!std::is_base_of_v<K::Base, K::Connection::Terminal> && std::is_base_of_v<K::Object, K::Folder>);
// Nesting a class inside Management only gives it a longer name; C++ inheritance comes from the
// base list alone. PowerShell derives from Connection, so it gets Connection's keys and none that
// Management adds.
static_assert(std::is_base_of_v<K::Connection, K::Connection::Management::PowerShell> &&
              !std::is_base_of_v<K::Connection::Management, K::Connection::Management::PowerShell>);
static_assert(std::is_base_of_v<K::Gateway, K::Gateway::SecureGateway> && std::is_base_of_v<K::Base, K::Gateway>);
static_assert(std::is_base_of_v<K::Base, K::AppSettings> && std::is_base_of_v<K::Task, K::Task::CommandTask>);
// Key classes are never instantiated here. Their keys are static functions called on the class, as
// in K::Base::id(), and neither Base nor the nested Trash can be default-constructed.
static_assert(!std::is_default_constructible_v<K::Base> && !std::is_default_constructible_v<K::Folder::Trash>);

// Being a template matters: with a dependent Keys, a missing name() makes the concept false,
// whereas the same invalid call in a non-template requires expression would be a compile error.
// Inherited static functions count too, so the concept asks what is reachable, not what is
// declared in the class itself.
template <class Keys>
concept HasNameKey = requires {
    Keys::name();
};
template <class Keys>
concept HasCanEditKey = requires {
    Keys::canEdit();
};
template <class Keys>
concept HasCredentialModeKey = requires {
    Keys::credentialMode();
};
// A missing key says nothing about the accessor: A::Link has name(), which the factory tests read
// through the key "Name", although K::Link offers no such function.
static_assert(!HasNameKey<K::Object> && !HasNameKey<K::Connection::VNC> && !HasNameKey<K::Link>);
// This shows the effect of the split base lists: a credential has a name key, but canEdit()
// belongs to ConfigElement, which K::Credential doesn't inherit from.
static_assert(HasNameKey<K::Credential> && !HasCanEditKey<K::Credential> && HasCanEditKey<K::ConfigElement>);
static_assert(HasCredentialModeKey<K::Folder::Document> && HasCredentialModeKey<K::Task::CommandTask>);

TEST(KeyClasses, InheritedKeysAreTheBasesOwn) {
    EXPECT_EQ(K::Folder::Document::credentialMode(), "CredentialMode");
    EXPECT_EQ(K::Task::credentialMode(), K::Object::credentialMode());
    // Comparing addresses is stricter than comparing text. It compiles only because
    // credentialMode() returns a reference, and it holds only if Document inherits Object's
    // function instead of declaring its own with equal text. The Task line above compares text, so
    // it would pass either way.
    EXPECT_EQ(&K::Folder::Document::credentialMode(), &K::Object::credentialMode());
    EXPECT_EQ(K::Gateway::SecureGateway::secureGatewayHost(), "SecureGatewayHost");
}

TEST(KeyClasses, KeysWithoutAccessorsExistOnlyAsKeys) {
    EXPECT_EQ(K::Store::options(), "Options");
    EXPECT_EQ(K::Folder::Document::store(), "Store");
    EXPECT_EQ(K::AppSettings::sortDefaultCriteria(), "SortDefaultCriteria");
}

// Both fields are std::string copies, so a row compares content and not the identity of the key
// object.
struct SpellingCase {
    std::string key;
    std::string expected;
};

TEST(KeyClasses, IrregularSpellingsAreKept) {
    // The expected text is typed by hand because no rule derives it from the function name:
    // credentialId() gives "CredentialId" but rdsGatewayID() gives "RDSGatewayID", and
    // iTermTriggers() keeps its small i. PowerShell and Proxmox even differ in case only,
    // "UseHTTPS" against "UseHttps", so merging them would break one.
    const SpellingCase cases[] = {
        {K::Base::id(), "ID"},
        {K::Base::effectiveUsername(), "EffectiveUsername"},
        {K::Object::credentialId(), "CredentialId"},
        {K::Object::credentialUsername(), "CredentialUsername"},
        {K::Object::rdsGatewayID(), "RDSGatewayID"},
        {K::Object::managementEndpointID(), "ManagementEndpointID"},
        {K::Credential::url(), "URL"},
        {K::Credential::userName(), "UserName"},
        {K::Credential::mfaConfiguration(), "MfaConfiguration"},
        {K::Credential::credentialTotpUsage(), "CredentialTotpUsage"},
        {K::Information::templateID(), "TemplateID"},
        {K::Folder::Document::isOnePasswordDocument(), "IsOnePasswordDocument"},
        {K::AppSettings::mruFiles(), "MRUFiles"},
        {K::AppSettings::pmListenerPort(), "PMListenerPort"},
        {K::AppSettings::uiThemeMac(), "UIThemeMac"},
        {K::AppSettings::screenId(), "ScreenId"},
        {K::AppSettings::dpiAwareness(), "DpiAwareness"},
        {K::AppSettings::proxyUsername(), "ProxyUsername"},
        {K::AppSettings::dontShowKeepassMessage(), "DontShowKeepassMessage"},
        {K::AppSettings::autoSwitchToTabsTabsRequiringAttention(), "AutoSwitchToTabsTabsRequiringAttention"},
        {K::AppSettings::welcomeWindowUpdateCheckAndFeatureTrackingVersion(),
         "WelcomeWindowUpdateCheckAndFeatureTrackingVersion"},
        {K::AppSettings::policyDoNotAllowCreateCredentialObjectsInDocumentsWithoutPassword(),
         "PolicyDoNotAllowCreateCredentialObjectsInDocumentsWithoutPassword"},
        {K::Connection::RemoteDesktop::tcpACKTimeout(), "TCPACKTimeout"},
        {K::Connection::RemoteDesktop::enableRdsAadAuth(), "EnableRdsAadAuth"},
        {K::Connection::Terminal::iTermKeyMappings(), "iTermKeyMappings"},
        {K::Connection::Terminal::iTermTriggers(), "iTermTriggers"},
        {K::Connection::Terminal::implicitCRinLF(), "ImplicitCRinLF"},
        {K::Connection::Terminal::treatCJIKAsWide(), "TreatCJIKAsWide"},
        {K::Connection::Terminal::copyPasteLineDrawingAslqqqk(), "CopyPasteLineDrawingAslqqqk"},
        {K::Connection::Terminal::colorCursorColour(), "ColorCursorColour"},
        {K::Connection::Terminal::sshEnableLegazySingleDESForSSH2(), "SSHEnableLegazySingleDESForSSH2"},
        {K::Connection::Terminal::sshGSSAPILibraryOrder(), "SSHGSSAPILibraryOrder"},
        {K::Connection::Terminal::sshX11AuthorityFileForLocalDisplay(), "SSHX11AuthorityFileForLocalDisplay"},
        {K::Connection::Terminal::proxyUserName(), "ProxyUserName"},
        {K::Connection::Terminal::setLocaleVariables(), "SetLocaleVariables"},
        {K::Connection::Management::PowerShell::useHTTPS(), "UseHTTPS"},
        {K::Connection::Management::Proxmox::useHttps(), "UseHttps"},
        {K::Gateway::secureGatewayUsername(), "SecureGatewayUsername"},
        {K::Gateway::RemoteDesktopGateway::gatewayUserName(), "GatewayUserName"},
        {K::CrashReport::osName(), "OSName"},
        {K::Link::linkedObjectID(), "LinkedObjectID"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run lists every wrong spelling.
    for (const auto& [key, expected] : cases) EXPECT_EQ(key, expected);
}

// The setter is "set" + the key, whatever the property is called.
static_assert(requires(const A::Connection::Terminal& terminal) {
    // Nothing in a requires expression is executed, so no terminal or container is needed. The
    // reference is const, hence setters must be const members.
    terminal.setiTermKeyMappings(std::string());
    terminal.setiTermTriggers(std::vector<std::string>());
    // The property is itself called setLocaleVariables and its key is "SetLocaleVariables", so
    // prefixing "set" doubles the word. Dropping one would name the getter.
    terminal.setSetLocaleVariables(true);
    terminal.setEResponse(std::string());
});
static_assert(requires(const A::AppSettings& settings) {
    settings.setID(platform::UUID());
    settings.setMRUFiles(std::vector<std::string>());
    // An argument only has to convert to the parameter type, so the literal 0 proves that a number
    // is accepted but not its exact width.
    settings.setPMListenerPort(0);
    settings.setUIThemeMac(0);
});
static_assert(requires(const A::Connection::RemoteDesktop& rdp) {
    rdp.setRDSGatewayID(platform::UUID());
    rdp.setTCPACKTimeout(0);
    rdp.setRDPPort(0);
});

}  // namespace
