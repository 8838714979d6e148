/*
 * Tests a software security key at three levels: HID report framing, whole CTAP2 commands, and the
 * CBOR encoding inside them. In the framing tests, frames built by make go through receive into
 * hid, and its answers collect in sent, where the tests inspect them. Time is simulated: a test
 * advances the manual clock and then calls hid.tick(), so waits of many seconds take none. Tests
 * that need a channel allocate it first, because allocate empties sent. Error cases are tables
 * whose rows pair input with one expected error or status.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/testing/softkey/SoftKeyCbor.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyHid.h>

namespace {

using namespace softkey;
using Report = SoftKeyHid::Report;

// Builds one 64-byte frame, zero-filled behind the data. length is what the header announces and
// need not match data.size(), so a test can announce 100 bytes and send fewer. data has to fit
// behind the header: 57 bytes in an initial frame, 59 in a continuation.
Report make(std::uint32_t channel, std::uint8_t command, std::size_t length, const Bytes& data = {}) {
    Report report{};
    for (int i = 0; i < 4; ++i) report[i] = static_cast<std::uint8_t>(channel >> (24 - 8 * i));
    report[4] = command;
    // Bit 7 separates the two kinds of frame. A continuation carries its sequence number in this
    // byte and has no length field, so its data starts at 5 rather than 7.
    const bool initial = command & 0x80;
    if (initial) {
        report[5] = static_cast<std::uint8_t>(length >> 8);
        report[6] = static_cast<std::uint8_t>(length);
    }
    std::copy(data.begin(), data.end(), report.begin() + (initial ? 7 : 5));
    return report;
}

// The framing driven frame by frame on a manual clock, without a thread.
class SoftKeyHidTest : public ::testing::Test {
protected:
    // Declaration order matters: hid is built from ctap2, script and clock and reports into sent,
    // so it comes last. Tests set script.touch after hid exists and rely on the key seeing the
    // change.
    std::shared_ptr<ManualSoftKeyClock> clock = std::make_shared<ManualSoftKeyClock>();
    SoftKeyScript script;
    SoftKeyCtap2 ctap2{SoftKeyConfig{}, script};
    std::vector<Report> sent;
    SoftKeyHid hid{ctap2, script, clock, [this](const Report& report) { sent.push_back(report); }};

    void receive(const Report& report) {
        // As libfido2 writes it: the report ID first.
        std::vector<std::uint8_t> withId{0};
        withId.insert(withId.end(), report.begin(), report.end());
        hid.receive(withId.data(), withId.size());
    }
    std::uint32_t allocate() {
        receive(make(SoftKeyHid::broadcastChannel, SoftKeyHid::init, 8, Bytes(8, 0x42)));
        const Report& answer = sent.back();
        sent.clear();
        return static_cast<std::uint32_t>(answer[15]) << 24 | static_cast<std::uint32_t>(answer[16]) << 16 |
               static_cast<std::uint32_t>(answer[17]) << 8 | answer[18];
    }
    // A makeCredential that waits for a touch.
    void sendMakeCredential(std::uint32_t channel) {
        auto request =
            CborMapBuilder()
                .add(1, cborBytes(Bytes(32, 1)))
                .add(2, CborMapBuilder().add("id", cborText("example.com")).build())
                .add(3, CborMapBuilder().add("id", cborBytes({7})).build())
                .add(4, cborArray([] {
                         std::vector<Cbor> list;
                         list.push_back(
                             CborMapBuilder().add("alg", cborInteger(-7)).add("type", cborText("public-key")).build());
                         return list;
                     }()))
                .build();
        Bytes message{command::makeCredential};
        auto body = cborEncode(request.get());
        message.insert(message.end(), body.begin(), body.end());
        receive(make(channel, SoftKeyHid::cbor, message.size(), Bytes(message.begin(), message.begin() + 57)));
        receive(make(channel, 0, 0, Bytes(message.begin() + 57, message.end())));
    }
    // A report with another command is recorded as a failure, but byte 7 is still returned, so the
    // caller's own comparison runs as well.
    static std::uint8_t errorCode(const Report& report) {
        EXPECT_EQ(report[4], SoftKeyHid::error);
        return report[7];
    }
};

TEST_F(SoftKeyHidTest, InitOnTheBroadcastChannelAllocatesAChannelIn17Bytes) {
    receive(make(SoftKeyHid::broadcastChannel, SoftKeyHid::init, 8, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(sent.size(), 1u);
    const Report& answer = sent[0];
    // The 17 bytes after the header are the echoed nonce at 7 to 14, the new channel at 15 to 18,
    // the protocol version at 19, three device version bytes and the capabilities at 23.
    EXPECT_EQ(std::vector<std::uint8_t>(answer.begin(), answer.begin() + 7),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, SoftKeyHid::init, 0, 17}));
    EXPECT_EQ(std::vector<std::uint8_t>(answer.begin() + 7, answer.begin() + 15),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(answer[19], 2);            // CTAPHID protocol version
    EXPECT_EQ(answer[23] & 0x04, 0x04);  // CBOR capable
    EXPECT_NE(allocate(), allocate());   // every INIT gets its own channel
}

TEST_F(SoftKeyHidTest, APingIsReassembledAndEchoedInFullReports) {
    const auto channel = allocate();
    Bytes payload(100);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i);
    // 57 of the 100 bytes fit here, so the key has to stay silent until the continuation brings
    // the other 43.
    receive(make(channel, SoftKeyHid::ping, payload.size(), Bytes(payload.begin(), payload.begin() + 57)));
    EXPECT_TRUE(sent.empty());
    receive(make(channel, 0, 0, Bytes(payload.begin() + 57, payload.end())));
    ASSERT_EQ(sent.size(), 2u);
    Bytes echoed(sent[0].begin() + 7, sent[0].end());
    // The echo is split the same way. The last report is padded to full size, so just 43 of its 59
    // data bytes belong to the payload.
    echoed.insert(echoed.end(), sent[1].begin() + 5, sent[1].begin() + 5 + 43);
    EXPECT_EQ(echoed, payload);
    EXPECT_EQ(sent[1][4], 0);  // the first continuation's sequence number
}

struct BadFrame {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    std::string name;
    // Given an allocated channel, the frames to send.
    std::function<std::vector<Report>(std::uint32_t)> frames;
    std::uint8_t error;
    // Keeps GoogleTest from printing the raw bytes of the struct as the parameter.
    friend void PrintTo(const BadFrame& c, std::ostream* out) { *out << c.name; }
};

class SoftKeyHidErrorTest : public SoftKeyHidTest, public ::testing::WithParamInterface<BadFrame> {};

// Each row runs on a newly built key that has given out a single channel, which is why c + 1 is
// unallocated in the table below. Only the last report is judged, so earlier frames of a row may
// go unanswered.
TEST_P(SoftKeyHidErrorTest, AnswersWithTheError) {
    const auto channel = allocate();
    for (const auto& report : GetParam().frames(channel)) receive(report);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(errorCode(sent.back()), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SoftKeyHidErrorTest,
    ::testing::Values(
        BadFrame{"UnknownCommand", [](std::uint32_t c) { return std::vector{make(c, 0xA5, 0)}; },
                 SoftKeyHid::errInvalidCommand},
        BadFrame{"U2fMessagesAreNotSpoken", [](std::uint32_t c) { return std::vector{make(c, SoftKeyHid::msg, 1)}; },
                 SoftKeyHid::errInvalidCommand},
        BadFrame{"InitNonceOfWrongLength",
                 [](std::uint32_t) { return std::vector{make(SoftKeyHid::broadcastChannel, SoftKeyHid::init, 4)}; },
                 SoftKeyHid::errInvalidLength},
        BadFrame{"EmptyCborMessage", [](std::uint32_t c) { return std::vector{make(c, SoftKeyHid::cbor, 0)}; },
                 SoftKeyHid::errInvalidLength},
        BadFrame{
            "MessageLongerThanReportsCarry",
            [](std::uint32_t c) { return std::vector{make(c, SoftKeyHid::ping, SoftKeyHid::maxMessageLength + 1)}; },
            SoftKeyHid::errInvalidLength},
        BadFrame{"ContinuationOutOfSequence",
                 [](std::uint32_t c) {
                     // The ping lacks 43 of its 100 bytes, and the continuation due next has
                     // sequence number 0, not 1.
                     return std::vector{make(c, SoftKeyHid::ping, 100), make(c, 1, 0)};
                 },
                 SoftKeyHid::errInvalidSequence},
        BadFrame{"NewMessageBeforeTheLastEnded",
                 [](std::uint32_t c) {
                     // The second ping starts on the same channel while the first is incomplete.
                     // From another channel the answer would be errChannelBusy instead.
                     return std::vector{make(c, SoftKeyHid::ping, 100), make(c, SoftKeyHid::ping, 1)};
                 },
                 SoftKeyHid::errInvalidSequence},
        BadFrame{"UnallocatedChannel", [](std::uint32_t c) { return std::vector{make(c + 1, SoftKeyHid::ping, 1)}; },
                 SoftKeyHid::errInvalidChannel},
        BadFrame{"ChannelZero", [](std::uint32_t) { return std::vector{make(0, SoftKeyHid::ping, 1)}; },
                 SoftKeyHid::errInvalidChannel},
        BadFrame{"BroadcastForAnythingButInit",
                 [](std::uint32_t) { return std::vector{make(SoftKeyHid::broadcastChannel, SoftKeyHid::ping, 1)}; },
                 SoftKeyHid::errInvalidChannel}),
    [](const auto& info) { return info.param.name; });

TEST_F(SoftKeyHidTest, AnotherChannelIsBusyWhileAMessageArrives) {
    const auto first = allocate();
    const auto second = allocate();
    // 100 bytes do not fit in one frame, so this message stays open and occupies the key.
    receive(make(first, SoftKeyHid::ping, 100));
    receive(make(second, SoftKeyHid::ping, 1));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(errorCode(sent[0]), SoftKeyHid::errChannelBusy);
}

TEST_F(SoftKeyHidTest, KeepalivesComeEvery100MillisecondsUntilTheTouch) {
    script.touch = Touch::afterDelay(std::chrono::milliseconds(350));
    const auto channel = allocate();
    sendMakeCredential(channel);
    // Ten steps of 50 ms reach 500 ms. The touch at 350 ms falls between the keepalives due at 300
    // and 400, so a fifth one would mean that the touch was missed.
    for (int step = 0; step < 10; ++step) {
        clock->advance(std::chrono::milliseconds(50));
        hid.tick();
    }
    std::size_t keepalives = 0;
    while (keepalives < sent.size() && sent[keepalives][4] == SoftKeyHid::keepalive) {
        EXPECT_EQ(sent[keepalives][7], SoftKeyHid::statusUserPresenceNeeded);
        ++keepalives;
    }
    // One at once, then at 100, 200 and 300 ms; the touch at 350 ms.
    EXPECT_EQ(keepalives, 4u);
    // Stops the test if no answer followed the keepalives, since the next lines would read past
    // the end of sent.
    ASSERT_LT(keepalives, sent.size());
    EXPECT_EQ(sent[keepalives][4], SoftKeyHid::cbor);
    EXPECT_EQ(sent[keepalives][7], status::ok);
    EXPECT_FALSE(hid.isWaitingForUser());
}

TEST_F(SoftKeyHidTest, CancelEndsTheWaitWithKeepaliveCancel) {
    script.touch = Touch::never();
    const auto channel = allocate();
    const auto other = allocate();
    sendMakeCredential(channel);
    ASSERT_TRUE(hid.isWaitingForUser());
    // Waiting for a touch blocks other channels just as a half-received message does.
    receive(make(other, SoftKeyHid::ping, 1));
    EXPECT_EQ(errorCode(sent.back()), SoftKeyHid::errChannelBusy);
    receive(make(channel, SoftKeyHid::cancel, 0));
    EXPECT_EQ(sent.back()[4], SoftKeyHid::cbor);
    // The cancelled request is answered under its own CBOR command, with a payload of one byte:
    // the status and no map behind it.
    EXPECT_EQ(sent.back()[6], 1);
    EXPECT_EQ(sent.back()[7], status::keepaliveCancel);
    EXPECT_FALSE(hid.isWaitingForUser());
}

TEST_F(SoftKeyHidTest, AnUntouchedKeyTimesOutAfter30Seconds) {
    script.touch = Touch::never();
    sendMakeCredential(allocate());
    clock->advance(std::chrono::seconds(29));
    hid.tick();
    EXPECT_TRUE(hid.isWaitingForUser());
    // Now exactly 30 seconds have passed, so the limit itself already counts as timed out.
    clock->advance(std::chrono::seconds(1));
    hid.tick();
    EXPECT_EQ(sent.back()[7], status::userActionTimeout);
    // A request that timed out must leave no credential behind.
    EXPECT_TRUE(ctap2.credentials().all().empty());
}

struct Ctap2Case {
    std::string name;
    std::function<Bytes()> request;
    std::uint8_t status;
    friend void PrintTo(const Ctap2Case& c, std::ostream* out) { *out << c.name; }
};

// Puts the command byte in front of the encoded parameters, as sendMakeCredential does, but
// without splitting the message into frames.
Bytes commandWith(std::uint8_t command, Cbor parameters) {
    Bytes out{command};
    auto body = cborEncode(parameters.get());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Calls SoftKeyCtap2 directly, so no channel, frame or clock takes part.
class SoftKeyCtap2StatusTest : public ::testing::TestWithParam<Ctap2Case> {};

TEST_P(SoftKeyCtap2StatusTest, AnswersTheStatus) {
    SoftKeyScript script;
    SoftKeyCtap2 ctap2(SoftKeyConfig{}, script);
    auto outcome = ctap2.handle(GetParam().request());
    // handle can also return something other than finished bytes, and std::get would throw then.
    ASSERT_TRUE(std::holds_alternative<Bytes>(outcome));
    EXPECT_EQ(std::get<Bytes>(outcome), Bytes{GetParam().status});
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SoftKeyCtap2StatusTest,
    ::testing::Values(
        Ctap2Case{"UnknownCommand", [] { return Bytes{0x55}; }, status::invalidCommand},
        Ctap2Case{"BrokenCbor",
                  [] {
                      // 0xA1 announces a map of one pair and 0x01 is its key, but the input ends
                      // before the value.
                      return Bytes{command::makeCredential, 0xA1, 0x01};
                  },
                  status::invalidCbor},
        Ctap2Case{"ParametersThatAreNoMap",
                  [] {
                      // 0x80 is an empty array: well-formed CBOR, so the decoder accepts it and
                      // the type check has to refuse it.
                      return Bytes{command::makeCredential, 0x80};
                  },
                  status::cborUnexpectedType},
        Ctap2Case{
            "MakeCredentialWithoutParameters",
            [] { return commandWith(command::makeCredential, CborMapBuilder().add(1, cborBytes(Bytes(32))).build()); },
            status::missingParameter},
        Ctap2Case{"NextAssertionWithoutAnAssertion", [] { return Bytes{command::getNextAssertion}; },
                  status::notAllowed},
        Ctap2Case{"UnknownPinSubcommand",
                  [] {
                      // Key 1 is the PIN protocol and key 2 the subcommand. Protocol 2 is
                      // supported, which leaves 0x20 as the reason for the refusal.
                      return commandWith(command::clientPIN,
                                         CborMapBuilder().add(1, cborInteger(2)).add(2, cborInteger(0x20)).build());
                  },
                  status::invalidSubcommand},
        Ctap2Case{"UnknownPinProtocol",
                  [] {
                      return commandWith(command::clientPIN,
                                         CborMapBuilder().add(1, cborInteger(3)).add(2, cborInteger(2)).build());
                  },
                  status::invalidParameter},
        Ctap2Case{
            "PinTokenWithoutAPin",
            [] {
                // The request also lacks the key agreement and the PIN hash, so this status shows
                // that an unset PIN is reported ahead of missing parameters.
                return commandWith(
                    command::clientPIN,
                    CborMapBuilder().add(1, cborInteger(2)).add(2, cborInteger(9)).add(9, cborInteger(1)).build());
            },
            status::pinNotSet}),
    [](const auto& info) { return info.param.name; });

TEST(SoftKeyCborTest, MapKeysComeOutInCanonicalOrder) {
    // Shorter encoded keys come first and equal lengths compare byte by byte. So -1, one byte,
    // precedes 24, which takes two, although 0x18 is less than 0x20.
    auto map = CborMapBuilder()
                   .add("type", cborInteger(0))
                   .add(-1, cborInteger(0))
                   .add("id", cborInteger(0))
                   .add(24, cborInteger(0))
                   .add(1, cborInteger(0))
                   .build();
    // 1 (0x01), -1 (0x20), 24 (0x18 0x18), "id", "type".
    EXPECT_EQ(cborEncode(map.get()), (Bytes{0xA5, 0x01, 0x00, 0x20, 0x00, 0x18, 0x18, 0x00, 0x62, 'i', 'd', 0x00, 0x64,
                                            't', 'y', 'p', 'e', 0x00}));
    // CBOR stores a negative n as -1 - n, here 24, the first value that needs a byte of its own.
    EXPECT_EQ(cborEncode(cborInteger(-25).get()), (Bytes{0x38, 0x18}));
    EXPECT_EQ(cborEncode(cborInteger(1200).get()), (Bytes{0x19, 0x04, 0xB0}));
}

}  // namespace
