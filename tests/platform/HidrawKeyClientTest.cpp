#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/HidReportDescriptor.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/ScriptedHidKey.h>

namespace {

using namespace platform::fido;
using platform::Task;

// These tests wait for real threads, so the main loop runs on the system
// clock; the bounds are generous and only stop a hang.
template <class T>
platform::TaskHandle<T> finish(Task<T> task) {
    (void)platform::RunLoop::main();
    auto handle = platform::spawn(std::move(task));
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return handle.isFinished(); }, 20));
    return handle;
}

template <class T>
KeySessionError::Kind failureKind(const platform::TaskHandle<T>& handle) {
    try {
        handle.result();
    } catch (const KeySessionError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no KeySessionError";
    return KeySessionError::Kind::invalidResponse;
}

class HidrawKeyClientConcurrencyTest : public ::testing::Test {
protected:
    std::shared_ptr<testkit::ScriptedHidDevices> devices = std::make_shared<testkit::ScriptedHidDevices>();
    HidrawKeyClient client{devices, HidrawKeyClient::Options{50}};
    KeyConnectionPtr connect() { return finish(client.openConnection()).result(); }
};

TEST_F(HidrawKeyClientConcurrencyTest, ReadsTheKeysInformationThroughLibfido2) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    auto info = finish(session->getInfo()).result();
    EXPECT_EQ(info.versions, std::vector<std::string>{"FIDO_2_0"});
    EXPECT_EQ(info.option("clientPin"), true);
    EXPECT_EQ(info.minPINLength, 6u);
    EXPECT_EQ(info.aaguid[15], 15);
    finish(connection->close());
}

TEST_F(HidrawKeyClientConcurrencyTest, NoKeyPresentFailsTheOpenAtOnce) {
    devices->present = false;
    auto handle = finish(client.openConnection());
    try {
        handle.result();
        ADD_FAILURE() << "opened without a key";
    } catch (const KeyConnectionError& error) {
        EXPECT_EQ(error.kind(), KeyConnectionError::Kind::noKeyPresent);
    }
}

TEST_F(HidrawKeyClientConcurrencyTest, AWedgedKeyFailsTheSessionWithoutClosingTheConnection) {
    devices->key->silent = true;
    auto connection = connect();
    auto session = finish(client.makeSession(connection));
    EXPECT_EQ(failureKind(session), KeySessionError::Kind::transport);
    EXPECT_FALSE(connection->isClosed());
    finish(connection->close());
}

TEST_F(HidrawKeyClientConcurrencyTest, CloseWakesAPendingReadAndEndsTheCall) {
    devices->key->silent = true;
    HidrawKeyClient patient(devices, HidrawKeyClient::Options{600000});
    auto connection = finish(patient.openConnection()).result();
    auto session = platform::spawn(patient.makeSession(connection));
    platform::RunLoop::main().runOnce();
    finish(connection->close());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return session.isFinished(); }, 20));
    EXPECT_EQ(failureKind(session), KeySessionError::Kind::connectionClosed);
}

TEST_F(HidrawKeyClientConcurrencyTest, RemovingTheKeyClosesTheConnection) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    auto closed = platform::spawn(connection->waitUntilClosed());
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(closed.isFinished());
    devices->remove();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return closed.isFinished(); }, 20));
    EXPECT_TRUE(connection->isClosed());
    EXPECT_EQ(failureKind(finish(session->getInfo())), KeySessionError::Kind::connectionClosed);
}

TEST_F(HidrawKeyClientConcurrencyTest, ADeviceThatHangsUpCountsAsGone) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    devices->key->hangUp();
    EXPECT_EQ(failureKind(finish(session->getInfo())), KeySessionError::Kind::connectionClosed);
    EXPECT_TRUE(connection->isClosed());
}

struct Descriptor {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool fido;
    friend void PrintTo(const Descriptor& descriptor, std::ostream* out) { *out << descriptor.name; }
};

class HidReportDescriptorTest : public ::testing::TestWithParam<Descriptor> {};

TEST_P(HidReportDescriptorTest, RecognisesTheFidoUsage) {
    const auto& bytes = GetParam().bytes;
    EXPECT_EQ(isFidoReportDescriptor(bytes.data(), bytes.size()), GetParam().fido);
}

INSTANTIATE_TEST_SUITE_P(
    Hidraw, HidReportDescriptorTest,
    ::testing::Values(
        Descriptor{"FidoKey", {0x06, 0xD0, 0xF1, 0x09, 0x01, 0xA1, 0x01, 0x09, 0x20, 0xC0}, true},
        Descriptor{"ExtendedUsage", {0x0B, 0x01, 0x00, 0xD0, 0xF1, 0xA1, 0x01, 0xC0}, true},
        Descriptor{"Keyboard", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0}, false},
        Descriptor{"FidoUsageInsideAnotherCollection",
                   {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x06, 0xD0, 0xF1, 0x09, 0x01, 0xA1, 0x01, 0xC0, 0xC0},
                   false},
        Descriptor{"TruncatedItem", {0x06, 0xD0}, false},
        Descriptor{"LongItemSkipped", {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x06, 0xD0, 0xF1, 0x09, 0x01, 0xA1, 0x01}, true},
        Descriptor{"TruncatedLongItem", {0xFE, 0x09, 0x10, 0xAA}, false}, Descriptor{"Empty", {}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
