/*
 * Follows one request at a time and vets the frames that answer it. sent() notes the channel and
 * command of a request and drops the state of the one before; received() then gathers the answer
 * frame by frame and gives a verdict on each. A complete CBOR answer goes through checkCborAnswer
 * before its last frame is passed on. The mutex covers the state shared by the public methods,
 * while refuse and checkCborAnswer take no lock and rely on received() holding it.
 */
#include <OrvexSDKKit/platform/fido/detail/CtapHidAnswerGuard.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <OrvexSDKKit/platform/fido/detail/BoundedCborCheck.h>

namespace platform::fido::detail {

namespace {

constexpr std::size_t initHeader = 7, continuationHeader = 5;
// CTAPHID commands as their frames carry them, with the initialisation bit.
constexpr std::uint8_t cborCommand = 0x90, cancelCommand = 0x91, keepaliveCommand = 0xBB, errorCommand = 0xBF;
constexpr std::uint8_t getAssertion = 0x02, numberOfCredentials = 0x05;

// The channel is big-endian. The casts come before the shifts because a first byte of 0x80 or more
// would not fit a signed int once shifted by 24.
std::uint32_t channelOf(const unsigned char* frame) {
    return static_cast<std::uint32_t>(frame[0]) << 24 | static_cast<std::uint32_t>(frame[1]) << 16 |
           static_cast<std::uint32_t>(frame[2]) << 8 | frame[3];
}

std::string hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

void CtapHidAnswerGuard::sent(const unsigned char* report, std::size_t length) {
    if (length < 1 + initHeader) return;
    const unsigned char* frame = report + 1;
    // Continuation frames of a long request lack the top bit and leave the state set by its first
    // frame alone.
    if (!(frame[4] & 0x80) || frame[4] == cancelCommand) return;
    const std::size_t declared = std::size_t{frame[5]} << 8 | frame[6];
    std::lock_guard lock(mutex_);
    requested_ = true;
    channel_ = channelOf(frame);
    command_ = frame[4];
    ctapCommand_ = declared > 0 ? frame[initHeader] : 0;
    // What is left of an earlier answer is skipped frame by frame.
    message_.reset();
    refusal_.reset();
}

CtapHidAnswerGuard::Verdict CtapHidAnswerGuard::received(const unsigned char* frame, std::size_t length) {
    std::lock_guard lock(mutex_);
    if (!requested_ || length <= initHeader || channelOf(frame) != channel_) return Verdict::pass;
    const std::uint8_t command = frame[4];
    if (command & 0x80) {
        if (command == keepaliveCommand) return Verdict::pass;
        if (message_) return refuse("the key began a new answer before the last one ended");
        if (command != command_ && command != errorCommand)
            return refuse("the key answered command " + hex(command_) + " with command " + hex(command));
        const std::size_t declared = std::size_t{frame[5]} << 8 | frame[6];
        // With 64-byte reports the limit is 57 + 128 * 59 = 7609 bytes.
        if (declared > maxMessageLength(length))
            return refuse("the key declared an answer of " + std::to_string(declared) + " bytes, more than the " +
                          std::to_string(maxMessageLength(length)) + " that " + std::to_string(length) +
                          "-byte reports carry");
        // The minimum leaves out the padding of a short answer. An answer of 100 bytes in 64-byte
        // reports takes 57 here and 43 of the next frame's 59.
        Message message{command, declared, std::min(declared, length - initHeader), 0, {}};
        if (command == cborCommand) message.cbor.assign(frame + initHeader, frame + initHeader + message.got);
        message_ = std::move(message);
    } else {
        if (!message_) return Verdict::skip;
        if (command != message_->nextSequence) return refuse("the key's answer continued out of sequence");
        ++message_->nextSequence;
        const std::size_t part = std::min(length - continuationHeader, message_->length - message_->got);
        if (message_->command == cborCommand)
            message_->cbor.insert(message_->cbor.end(), frame + continuationHeader, frame + continuationHeader + part);
        message_->got += part;
    }
    // Earlier frames have already been passed when the CBOR is checked, so withholding the last
    // one is what keeps a refused answer from completing.
    if (message_->got < message_->length) return Verdict::pass;
    const Verdict verdict = message_->command == cborCommand ? checkCborAnswer() : Verdict::pass;
    message_.reset();
    return verdict;
}

// A CTAP2 answer: its status, then (on success) one CBOR map.
CtapHidAnswerGuard::Verdict CtapHidAnswerGuard::checkCborAnswer() {
    const auto& answer = message_->cbor;
    if (answer.size() < 2 || answer[0] != 0) return Verdict::pass;
    const auto check = checkCborItem(answer.data() + 1, answer.size() - 1);
    if (!check) return refuse("the key's CTAP2 answer was refused: " + *check.fault);
    // Key 5 is a credential count only in this command's answer; in the authenticator's
    // information it is the maximum message size, which may well exceed 1024.
    if (ctapCommand_ == getAssertion) {
        const auto count = cborMapUnsigned(answer.data() + 1, answer.size() - 1, numberOfCredentials);
        if (count && *count > maxCredentialCount)
            return refuse("the key's CTAP2 answer counts " + std::to_string(*count) + " credentials, more than " +
                          std::to_string(maxCredentialCount));
    }
    return Verdict::pass;
}

// Dropping the message makes received() skip the continuation frames that still arrive. The reason
// stays until takeRefusal or the next request.
CtapHidAnswerGuard::Verdict CtapHidAnswerGuard::refuse(std::string why) {
    refusal_ = std::move(why);
    message_.reset();
    return Verdict::refuse;
}

std::optional<std::string> CtapHidAnswerGuard::takeRefusal() {
    std::lock_guard lock(mutex_);
    return std::exchange(refusal_, std::nullopt);
}

}  // namespace platform::fido::detail
