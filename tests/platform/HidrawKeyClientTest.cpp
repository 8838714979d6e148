#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/HidReportDescriptor.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/ScriptedHidKey.h>
#include <OrvexSDKKit/testing/softkey/SoftKey.h>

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

TEST_F(HidrawKeyClientConcurrencyTest, AHangUpDuringACallEndsItAtOnce) {
    HidrawKeyClient patient(devices, HidrawKeyClient::Options{600000});
    auto connection = finish(patient.openConnection()).result();
    auto session = finish(patient.makeSession(connection)).result();
    devices->key->silent = true;
    const int before = devices->key->requests;
    auto info = platform::spawn(session->getInfo());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return devices->key->requests > before; }, 20));
    devices->key->hangUp();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return info.isFinished(); }, 20));
    EXPECT_EQ(failureKind(info), KeySessionError::Kind::connectionClosed);
}

// libfido2 would open a key whose information never came as a U2F key.
TEST_F(HidrawKeyClientConcurrencyTest, AKeyPulledWhileTheSessionOpensFailsTheSessionAsClosed) {
    devices->key->hangUpAtNextRequest = true;
    auto connection = connect();
    EXPECT_EQ(failureKind(finish(client.makeSession(connection))), KeySessionError::Kind::connectionClosed);
    EXPECT_TRUE(connection->isClosed());
}

// Frames a key sends, before the key puts its channel first.
using Frames = std::vector<std::vector<std::uint8_t>>;

std::vector<std::uint8_t> initFrame(std::uint8_t command, std::size_t declared, std::vector<std::uint8_t> data = {}) {
    std::vector<std::uint8_t> frame = {
        0, 0, 0, 0, command, static_cast<std::uint8_t>(declared >> 8), static_cast<std::uint8_t>(declared)};
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

std::vector<std::uint8_t> continuationFrame(std::uint8_t sequence, std::vector<std::uint8_t> data = {}) {
    std::vector<std::uint8_t> frame = {0, 0, 0, 0, sequence};
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

// A CTAPHID_CBOR message framed as a key frames it: the status, then the CBOR.
Frames cborAnswer(std::vector<std::uint8_t> answer) {
    Frames frames;
    const std::size_t first = std::min<std::size_t>(answer.size(), 57);
    frames.push_back(initFrame(0x90, answer.size(), {answer.begin(), answer.begin() + first}));
    for (std::size_t at = first, sequence = 0; at < answer.size(); at += 59, ++sequence) {
        const std::size_t part = std::min<std::size_t>(answer.size() - at, 59);
        frames.push_back(
            continuationFrame(static_cast<std::uint8_t>(sequence), {answer.begin() + at, answer.begin() + at + part}));
    }
    return frames;
}

std::vector<std::uint8_t> deeplyNested(std::size_t depth) {
    std::vector<std::uint8_t> answer = {0x00, 0xA1, 0x01};
    answer.insert(answer.end(), depth, 0x81);  // arrays of one item
    answer.push_back(0x00);
    return answer;
}

struct HostileAnswer {
    std::string name;
    Frames frames;
    std::string reason;
    friend void PrintTo(const HostileAnswer& answer, std::ostream* out) { *out << answer.name; }
};

class HidrawKeyClientHostileAnswerTest : public HidrawKeyClientConcurrencyTest,
                                         public ::testing::WithParamInterface<HostileAnswer> {};

// The key's information answer at opening is what no key may send: the
// session is refused with the reason, before libfido2 or libcbor allocate
// for what the answer declares, and libfido2 does not take the key for a
// U2F one instead.
TEST_P(HidrawKeyClientHostileAnswerTest, RefusesTheSessionWithTheReason) {
    devices->key->answerNextWith(0x04, GetParam().frames);
    auto connection = connect();
    auto session = finish(client.makeSession(connection));
    try {
        session.result();
        ADD_FAILURE() << "the session was made";
    } catch (const KeySessionError& error) {
        EXPECT_EQ(error.kind(), KeySessionError::Kind::invalidResponse);
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
    }
    EXPECT_FALSE(connection->isClosed());
    finish(connection->close());
}

INSTANTIATE_TEST_SUITE_P(
    Hidraw, HidrawKeyClientHostileAnswerTest,
    ::testing::Values(
        HostileAnswer{"DeclaredLengthBeyondWhatReportsCarry", {initFrame(0x90, 65535, {0x00, 0xA0})}, "65535 bytes"},
        HostileAnswer{"ArrayOfTwoToTheThirtyTwoItems",
                      cborAnswer({0x00, 0xA1, 0x01, 0x9B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}),
                      "an array declares 4294967296 items"},
        HostileAnswer{"MapOfTwoToTheSixtyFourEntries",
                      cborAnswer({0x00, 0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                      "a map declares 18446744073709551615 entries"},
        HostileAnswer{"DeeplyNestedArrays", cborAnswer(deeplyNested(300)), "nests deeper than 16 levels"},
        HostileAnswer{"StringLongerThanTheAnswer", cborAnswer({0x00, 0xA1, 0x01, 0x81, 0x79, 0xFF, 0xFF, 0x41}),
                      "a string declares 65535 bytes"},
        HostileAnswer{"AnswerToAnotherCommand", {initFrame(0x83, 2, {0x90, 0x00})}, "with command 0x83"},
        HostileAnswer{"ContinuationOutOfSequence",
                      {initFrame(0x90, 100, {0x00, 0xA0}), continuationFrame(1, {0x00})},
                      "out of sequence"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HidrawKeyClientConcurrencyTest, AfterARefusedAnswerTheRestOfItIsSkippedAndTheSessionWorks) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    devices->key->answerNextWith(0x04, {initFrame(0x90, 9000, {0x00, 0xA0}), continuationFrame(0, {0x01}),
                                        continuationFrame(1, {0x02}), continuationFrame(2, {0x03})});
    EXPECT_EQ(failureKind(finish(session->getInfo())), KeySessionError::Kind::invalidResponse);
    auto info = finish(session->getInfo()).result();
    EXPECT_EQ(info.versions, std::vector<std::string>{"FIDO_2_0"});
    finish(connection->close());
}

// Follows a ceremony's statuses to its end: its error, when it failed.
template <class Result>
Task<std::optional<KeyClientError>> ceremonyFailure(CeremonyStatusStream<Result> stream) {
    try {
        while (co_await stream.next()) {
        }
    } catch (const KeyClientError& error) {
        co_return error;
    }
    co_return std::nullopt;
}

WebAuthnClientPtr webAuthnClient(KeyClient& client, KeySessionPtr session) {
    return client.makeWebAuthnClient(std::move(session), WebAuthnOrigin::parse("https://example.com"), {}, {},
                                     [](const std::string&) { return false; });
}

AuthenticationOptions signIn() {
    AuthenticationOptions options;
    options.challenge = {1, 2, 3, 4};
    options.rpId = "example.com";
    options.userVerification = UserVerificationRequirement::discouraged;
    return options;
}

// libfido2 makes room for every credential an assertion's answer counts
// before it asks for the next ones.
TEST_F(HidrawKeyClientConcurrencyTest, AnAssertionCountingMoreCredentialsThanAnyKeyHoldsIsRefused) {
    auto connection = connect();
    auto session = finish(client.makeSession(connection)).result();
    devices->key->answerNextWith(0x02, cborAnswer({0x00, 0xA1, 0x05, 0x1A, 0x10, 0x00, 0x00, 0x00}));
    auto client_ = webAuthnClient(client, session);
    auto failure = finish(ceremonyFailure(client_->getAssertion(signIn(), {}))).result();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), KeyClientError::Kind::internalError);
    EXPECT_NE(failure->message().find("268435456 credentials"), std::string::npos) << failure->what();
    finish(connection->close());
}

// The software key is pulled while it waits for a touch: its node hangs up,
// and nothing else tells the client.
TEST(HidrawKeyClientSoftKeyTest, AKeyPulledDuringACeremonyEndsItAsNotAvailable) {
    auto key = std::make_shared<softkey::SoftKey>();
    key->setTouch(softkey::Touch::never());
    HidrawKeyClient client(std::make_shared<softkey::SoftKeyDevices>(key));
    auto connection = finish(client.openConnection()).result();
    auto session = finish(client.makeSession(connection)).result();
    RegistrationOptions options;
    options.challenge = {1, 2, 3, 4};
    options.rp = {"example.com", "Example"};
    options.user = {{1, 2, 3}, "user", "User"};
    options.pubKeyCredParams = {{"public-key", -7}};
    auto failure = platform::spawn(ceremonyFailure(webAuthnClient(client, session)->makeCredential(options, {})));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return key->isWaitingForUser(); }, 20));
    key->unplug();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return failure.isFinished(); }, 20));
    ASSERT_TRUE(failure.result());
    EXPECT_EQ(failure.result()->kind(), KeyClientError::Kind::authenticatorNotAvailable);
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
