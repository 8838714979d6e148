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

namespace {

using namespace platform::fido;
using platform::Task;

// The far end of a HID device: answers CTAPHID INIT and authenticatorGetInfo
// over a packet socket, or stays silent as a wedged key does.
class ScriptedKeyEnd {
public:
    explicit ScriptedKeyEnd(int descriptor) : descriptor_(descriptor), thread_([this] { serve(); }) {}
    ~ScriptedKeyEnd() {
        ::shutdown(descriptor_, SHUT_RDWR);
        thread_.join();
        ::close(descriptor_);
    }
    std::atomic<bool> silent = false;
    // Hangs up, as a pulled key's node does.
    void hangUp() { ::shutdown(descriptor_, SHUT_RDWR); }

private:
    void serve() {
        std::array<std::uint8_t, 65> report{};
        while (true) {
            auto got = ::recv(descriptor_, report.data(), report.size(), 0);
            if (got <= 0) return;
            if (silent) continue;
            const std::uint8_t* packet = report.data() + 1;  // after the report ID
            const std::uint8_t command = packet[4];
            if (command == 0x86) {  // INIT: echo the nonce, give channel 1
                std::vector<std::uint8_t> data(packet + 7, packet + 15);
                data.insert(data.end(), {0, 0, 0, 1, 2, 1, 0, 0, 0x04});
                send(packet, 0x86, data);
            } else if (command == 0x90 && packet[7] == 0x04) {  // CBOR getInfo
                send(packet, 0x90, info());
            }
        }
    }
    static std::vector<std::uint8_t> info() {
        std::vector<std::uint8_t> answer = {0x00, 0xA4, 0x01, 0x81, 0x68};
        for (char c : std::string("FIDO_2_0")) answer.push_back(static_cast<std::uint8_t>(c));
        answer.insert(answer.end(), {0x03, 0x50});
        for (int i = 0; i < 16; ++i) answer.push_back(static_cast<std::uint8_t>(i));
        answer.insert(answer.end(), {0x04, 0xA1, 0x69});
        for (char c : std::string("clientPin")) answer.push_back(static_cast<std::uint8_t>(c));
        answer.insert(answer.end(), {0xF5, 0x0D, 0x06});
        return answer;
    }
    void send(const std::uint8_t* request, std::uint8_t command, const std::vector<std::uint8_t>& data) {
        std::array<std::uint8_t, 64> packet{};
        std::memcpy(packet.data(), request, 4);
        packet[4] = command;
        packet[5] = static_cast<std::uint8_t>(data.size() >> 8);
        packet[6] = static_cast<std::uint8_t>(data.size());
        std::memcpy(packet.data() + 7, data.data(), data.size());
        ::send(descriptor_, packet.data(), packet.size(), MSG_NOSIGNAL);
    }

    int descriptor_;
    std::thread thread_;
};

// One test key on a socket pair instead of a hidraw node.
class TestDevices final : public HidDeviceSource {
public:
    TestDevices() {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        hostEnd_ = ends[0];
        key = std::make_unique<ScriptedKeyEnd>(ends[1]);
    }
    ~TestDevices() override {
        key.reset();
        if (hostEnd_ >= 0) ::close(hostEnd_);
    }
    std::vector<std::string> fidoDevicePaths() override {
        return present ? std::vector<std::string>{"/dev/hidraw-test"} : std::vector<std::string>{};
    }
    int open(const std::string&) override { return ::dup(hostEnd_); }
    std::shared_ptr<void> onRemoval(const std::string&, std::function<void()> removed) override {
        std::lock_guard lock(mutex_);
        removals_.push_back(std::move(removed));
        return nullptr;
    }
    void remove() {
        std::vector<std::function<void()>> removals;
        {
            std::lock_guard lock(mutex_);
            removals = removals_;
        }
        for (auto& removed : removals) removed();
    }

    bool present = true;
    std::unique_ptr<ScriptedKeyEnd> key;

private:
    int hostEnd_ = -1;
    std::mutex mutex_;
    std::vector<std::function<void()>> removals_;
};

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

class HidrawKeyClientTest : public ::testing::Test {
protected:
    std::shared_ptr<TestDevices> devices = std::make_shared<TestDevices>();
    HidrawKeyClient client{devices, HidrawKeyClient::Options{50}};
    KeyConnectionPtr connect() { return finish(client.openConnection()).result(); }
};

TEST_F(HidrawKeyClientTest, ReadsTheKeysInformationThroughLibfido2) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    auto info = finish(session->getInfo()).result();
    EXPECT_EQ(info.versions, std::vector<std::string>{"FIDO_2_0"});
    EXPECT_EQ(info.option("clientPin"), true);
    EXPECT_EQ(info.minPINLength, 6u);
    EXPECT_EQ(info.aaguid[15], 15);
    finish(connection->close());
}

TEST_F(HidrawKeyClientTest, NoKeyPresentFailsTheOpenAtOnce) {
    devices->present = false;
    auto handle = finish(client.openConnection());
    try {
        handle.result();
        ADD_FAILURE() << "opened without a key";
    } catch (const KeyConnectionError& error) {
        EXPECT_EQ(error.kind(), KeyConnectionError::Kind::noKeyPresent);
    }
}

TEST_F(HidrawKeyClientTest, AWedgedKeyFailsTheSessionWithoutClosingTheConnection) {
    devices->key->silent = true;
    auto connection = connect();
    auto session = finish(client.makeSession(connection));
    EXPECT_EQ(failureKind(session), KeySessionError::Kind::transport);
    EXPECT_FALSE(connection->isClosed());
    finish(connection->close());
}

TEST_F(HidrawKeyClientTest, CloseWakesAPendingReadAndEndsTheCall) {
    devices->key->silent = true;
    HidrawKeyClient patient(devices, HidrawKeyClient::Options{600000});
    auto connection = finish(patient.openConnection()).result();
    auto session = platform::spawn(patient.makeSession(connection));
    platform::RunLoop::main().runOnce();
    finish(connection->close());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return session.isFinished(); }, 20));
    EXPECT_EQ(failureKind(session), KeySessionError::Kind::connectionClosed);
}

TEST_F(HidrawKeyClientTest, RemovingTheKeyClosesTheConnection) {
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

TEST_F(HidrawKeyClientTest, ADeviceThatHangsUpCountsAsGone) {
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
        Descriptor{"TruncatedLongItem", {0xFE, 0x09, 0x10, 0xAA}, false},
        Descriptor{"Empty", {}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
