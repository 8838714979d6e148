// Keys that several object types declare: each class reads and writes its
// own row's type, and the one operation of the settings beyond its rows.

#include <gtest/gtest.h>

#include <OrvexSDKKit/accessors/GatewayProperties.h>
#include <OrvexSDKKit/accessors/PowerShellProperties.h>
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/TerminalProperties.h>
#include <OrvexSDKKit/accessors/VNCProperties.h>
#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>
#include <OrvexSDKKit/datamodel/DocumentProperties.h>
#include <OrvexSDKKit/datamodel/TaskProperties.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/gtest/detail/PropertyRowCheck.h>

namespace {

namespace A = VXDataPropertyAccessors::OrvexDocument;
using testkit::DataContainerCall;
using testkit::DataValue;
using testkit::raisedError;
using testkit::RecordingDataContainer;

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// container and an empty call list. Expectations on the whole list rely on that.
class SharedKeys : public ::testing::Test {
protected:
    std::shared_ptr<RecordingDataContainer> container = std::make_shared<RecordingDataContainer>();

    std::vector<std::string> selectors() const { return container->selectors(); }
};

TEST_F(SharedKeys, FontSizeIsADoubleInTheSettingsAndAnInt32OnConnections) {
    // Each accessor is a temporary that is gone at the end of its statement. The writes last
    // because they go to the shared container.
    A::AppSettings(container).setFontSize(10.5);
    A::Connection::Terminal(container).setFontSize(12);
    A::Connection::Management::PowerShell(container).setFontSize(14);
    // The whole list is compared, so order, selector, key and value type all count. The
    // std::int32_t inside DataValue is needed to tell an Int32 write of 12 from a double one.
    EXPECT_EQ(container->calls(), (std::vector<DataContainerCall>{
                                      {"setDouble:forKey:error:", "FontSize", DataValue(10.5), {}},
                                      {"setInt32:forKey:error:", "FontSize", DataValue(std::int32_t{12}), {}},
                                      {"setInt32:forKey:error:", "FontSize", DataValue(std::int32_t{14}), {}}}));
    container->setValue("FontSize", 10.5);
    EXPECT_EQ(A::AppSettings(container).fontSize(), 10.5);
    // The same stored 10.5 is read in two ways: the settings get 10.5, while the Int32 read of a
    // connection yields 10.
    EXPECT_EQ(A::Connection::Terminal(container).fontSize(), 10);
}

TEST_F(SharedKeys, CompressionIsABoolOnRemoteDesktopAndAnInt32OnVNC) {
    container->setValue("Compression", std::int32_t{6});
    EXPECT_TRUE(A::Connection::RemoteDesktop(container).compression());
    EXPECT_EQ(A::Connection::VNC(container).compression(), 6);
    // The selectors show that the difference lies in the read each class asks for, not in the
    // stored 6: the Bool read turns it into true and the Int32 read returns it as it is.
    EXPECT_EQ(selectors(), (std::vector<std::string>{"boolNumberForKey:error:", "int32NumberForKey:error:"}));
}

TEST_F(SharedKeys, EachClassSendsTheSameKeyToItsOwnContainer) {
    auto task = std::make_shared<RecordingDataContainer>();
    task->setValue("CredentialMode", std::int32_t{2});
    container->setValue("CredentialMode", std::int32_t{5});
    EXPECT_EQ(A::Task::CommandTask(task).credentialMode(), 2);
    EXPECT_EQ(A::Connection::Terminal(container).credentialMode(), 5);

    A::Gateway::SecureGateway(container).setCredentialOmitDomain(true);
    A::Connection::VNC(container).setCredentialOmitDomain(false);
    // The count comes first because the loop below would pass on an empty list.
    EXPECT_EQ(container->callsOf("setBool:forKey:error:").size(), 2u);
    for (const auto& call : container->callsOf("setBool:forKey:error:")) EXPECT_EQ(call.key, "CredentialOmitDomain");
}

TEST_F(SharedKeys, ClearingTheBrowserExtensionTrustsWritesOneEmptyList) {
    A::AppSettings settings(container);
    settings.clearBrowserExtensionInstanceIDTrusts();
    // Clearing stores an empty list under the key; it doesn't remove the key, and it reads nothing
    // beforehand.
    EXPECT_EQ(container->calls(),
              (std::vector<DataContainerCall>{
                  {"setStringArray:forKey:error:", "PMInstanceIDTrust", DataValue(std::vector<std::string>{}), {}}}));

    auto refusal = platform::Error::make("Host", 9, "read-only settings");
    container->failWrites("PMInstanceIDTrust", refusal);
    // The container's own error has to reach the caller as it was, not wrapped or replaced.
    EXPECT_EQ(raisedError([&] { settings.clearBrowserExtensionInstanceIDTrusts(); }), refusal);

    // Earlier writes are wiped so that the final empty() check proves that nothing reached the old
    // container once the accessor had let go of it.
    container->clearCalls();
    settings.setDataContainer(nullptr);
    EXPECT_TRUE(platform::isError(raisedError([&] { settings.clearBrowserExtensionInstanceIDTrusts(); }),
                                  VXDataPropertyAccessorErrors::dataContainerNilError));
    EXPECT_TRUE(container->calls().empty());
}

TEST_F(SharedKeys, SecretsPassThroughUnchanged) {
    // Outer spaces, the newline and the dollar signs would each reveal trimming or escaping on the
    // way in or out.
    const std::string secret = "  pa$$ word\n";
    A::Connection::RemoteDesktop rdp(container);
    rdp.setGatewayPassword(secret);
    EXPECT_EQ(rdp.gatewayPassword(), secret);
    A::Folder::Document document(container);
    // An empty password is stored as an empty string, and no value appears under "PasswordHash" as
    // a side effect.
    document.setPassword("");
    EXPECT_EQ(document.password(), "");
    EXPECT_FALSE(container->value("PasswordHash").has_value());
}

}  // namespace
