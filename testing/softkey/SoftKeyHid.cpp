/*
 * Plays the key's side of CTAPHID: host reports enter through receive, are gathered into one
 * message at a time and dispatched, and replies leave as 64-byte reports through send_. A CBOR
 * command is answered at once or leaves a wait for the user in waiting_, and while that is set no
 * new message is assembled. The owner has to keep calling tick, because delayed touches, the
 * timeout and repeated keepalives have no other trigger.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyHid.h>

#include <algorithm>
#include <cstring>

namespace softkey {

namespace {

// Channel numbers travel with the highest byte first, so the bytes 00 00 01 02 are channel 258.
std::uint32_t channelOf(const std::uint8_t* frame) {
    return static_cast<std::uint32_t>(frame[0]) << 24 | static_cast<std::uint32_t>(frame[1]) << 16 |
           static_cast<std::uint32_t>(frame[2]) << 8 | frame[3];
}

void putChannel(SoftKeyHid::Report& report, std::uint32_t channel) {
    for (int i = 0; i < 4; ++i) report[i] = static_cast<std::uint8_t>(channel >> (24 - 8 * i));
}

}  // namespace

std::shared_ptr<SoftKeyClock> SoftKeyClock::steady() {
    class Steady final : public SoftKeyClock {
    public:
        TimePoint now() override { return std::chrono::steady_clock::now(); }
    };
    return std::make_shared<Steady>();
}

SoftKeyHid::SoftKeyHid(SoftKeyCtap2& ctap2, SoftKeyScript& script, std::shared_ptr<SoftKeyClock> clock,
                       std::function<void(const Report&)> send)
    : ctap2_(ctap2), script_(script), clock_(std::move(clock)), send_(std::move(send)) {}

void SoftKeyHid::reset() {
    channels_.clear();
    assembly_.reset();
    waiting_.reset();
}

void SoftKeyHid::receive(const std::uint8_t* data, std::size_t length) {
    if (length == 65 && data[0] == 0) {  // the report ID of unnumbered reports
        ++data;
        --length;
    }
    if (length != 64) return;  // not a report of this device
    const std::uint32_t channel = channelOf(data);
    // The top bit marks an initialisation frame; without it the same byte is a continuation's
    // sequence number, 0 to 127.
    const bool initial = data[4] & 0x80;

    if (waiting_) {
        // Only a CANCEL (or a resynchronising INIT) of the waiting channel
        // gets through while the user is awaited.
        if (initial && channel == waiting_->channel && data[4] == cancel) {
            waiting_.reset();
            // The cancelled command gets its reply from here; its finish function is not called.
            sendMessage(channel, cbor, statusReply(status::keepaliveCancel));
        } else if (initial && data[4] == init) {
            // An INIT on the waiting channel abandons the wait without a reply to the old command,
            // while one on another channel leaves the wait running.
            if (channel == waiting_->channel) waiting_.reset();
            handleMessage(channel, init, Bytes(data + 7, data + 7 + std::min<std::size_t>(data[6], 57)));
        } else if (initial && channel != waiting_->channel) {
            sendError(channel, errChannelBusy);
        }
        return;
    }

    if (!initial) {
        if (!assembly_ || assembly_->channel != channel) return;  // a stray continuation is ignored
        if (data[4] != assembly_->nextSequence) {
            assembly_.reset();
            sendError(channel, errInvalidSequence);
            return;
        }
        ++assembly_->nextSequence;
        // Takes only what is still missing and leaves the padding: a message of 100 bytes has 57
        // from its first frame and takes 43 of the 59 here.
        const std::size_t take = std::min<std::size_t>(59, assembly_->length - assembly_->data.size());
        assembly_->data.insert(assembly_->data.end(), data + 5, data + 5 + take);
    } else {
        const std::uint8_t commandByte = data[4];
        const std::size_t messageLength = static_cast<std::size_t>(data[5]) << 8 | data[6];
        // Channel 0 is never valid, the broadcast channel accepts only INIT, and other channels
        // must have been handed out by an earlier INIT.
        if (channel == 0 || (channel == broadcastChannel && commandByte != init) ||
            (channel != broadcastChannel && !channels_.count(channel))) {
            sendError(channel, errInvalidChannel);
            return;
        }
        if (assembly_ && assembly_->channel != channel && commandByte != init) {
            sendError(channel, errChannelBusy);
            return;
        }
        // A new command in the middle of its own channel's message drops that message. INIT gets
        // past this check, so a host can start over.
        if (assembly_ && assembly_->channel == channel && commandByte != init) {
            assembly_.reset();
            sendError(channel, errInvalidSequence);
            return;
        }
        if (commandByte == cancel) return;  // nothing in progress to cancel
        if (messageLength > maxMessageLength) {
            sendError(channel, errInvalidLength);
            return;
        }
        assembly_ = Assembly{channel, commandByte, messageLength, {}, 0};
        assembly_->data.assign(data + 7, data + 7 + std::min<std::size_t>(57, messageLength));
    }
    if (assembly_->data.size() < assembly_->length) return;
    // Moved out and cleared before the dispatch, so the handler runs with no message in progress.
    Assembly done = std::move(*assembly_);
    assembly_.reset();
    handleMessage(done.channel, done.command, done.data);
}

void SoftKeyHid::handleMessage(std::uint32_t channel, std::uint8_t commandByte, const Bytes& data) {
    switch (commandByte) {
        case init: {
            if (data.size() != 8) return sendError(channel, errInvalidLength);
            std::uint32_t answered = channel;
            // Only a broadcast INIT allocates a channel; on an existing channel the reply repeats
            // the number it already has.
            if (channel == broadcastChannel) {
                answered = nextChannel_++;
                // Wraps to 1, so neither the broadcast number nor the invalid 0 is handed out.
                if (nextChannel_ == broadcastChannel) nextChannel_ = 1;
                channels_.insert(answered);
            }
            // The request's 8 bytes lead the reply, so the host can recognise its own answer; with
            // 4 channel bytes and 5 device bytes it is 17 long.
            Bytes reply = data;
            for (int i = 0; i < 4; ++i) reply.push_back(static_cast<std::uint8_t>(answered >> (24 - 8 * i)));
            // Protocol version 2, device version 1.0.0, capabilities WINK | CBOR | NMSG.
            reply.insert(reply.end(), {2, 1, 0, 0, 0x01 | 0x04 | 0x08});
            return sendMessage(channel, init, reply);
        }
        case ping: return sendMessage(channel, ping, data);
        case wink: return sendMessage(channel, wink, {});
        case cbor:
            if (data.empty()) return sendError(channel, errInvalidLength);
            return handleCbor(channel, data);
        default: return sendError(channel, errInvalidCommand);
    }
}

void SoftKeyHid::handleCbor(std::uint32_t channel, const Bytes& data) {
    auto outcome = ctap2_.handle(data);
    if (auto* reply = std::get_if<Bytes>(&outcome)) return sendMessage(channel, cbor, *reply);
    const auto now = clock_->now();
    // Has to be set before the calls below, since finishWait and sendKeepalive both read it. With
    // lastKeepalive at now, the keepalive sent here is followed by the next one 100 ms later.
    waiting_ = Waiting{channel, std::move(std::get<UserWait>(outcome)), now, now};
    if (script_.touch.kind == Touch::Kind::now) return finishWait(UserAction::touched);
    if (script_.touch.kind == Touch::Kind::refuse) return finishWait(UserAction::refused);
    sendKeepalive();
}

void SoftKeyHid::tick() {
    if (!waiting_) return;
    const auto now = clock_->now();
    const auto waited = now - waiting_->started;
    // The script is read again on each tick, so changing it during a wait takes effect. A due
    // touch is tested before the timeout and wins if both are reached.
    if (script_.touch.kind == Touch::Kind::now ||
        (script_.touch.kind == Touch::Kind::after && waited >= script_.touch.delay))
        return finishWait(UserAction::touched);
    if (script_.touch.kind == Touch::Kind::refuse) return finishWait(UserAction::refused);
    if (waited >= userActionTimeout) return finishWait(UserAction::timedOut);
    // Catches up after a late tick: 350 ms after the last keepalive three are sent, and the
    // remaining 50 ms count towards the next.
    while (now - waiting_->lastKeepalive >= keepaliveInterval) {
        waiting_->lastKeepalive += keepaliveInterval;
        sendKeepalive();
    }
}

void SoftKeyHid::finishWait(UserAction action) {
    // Cleared before the reply goes out, so the key is already free for a new command when send_
    // runs.
    Waiting done = std::move(*waiting_);
    waiting_.reset();
    sendMessage(done.channel, cbor, done.wait.finish(action));
}

void SoftKeyHid::sendKeepalive() { sendMessage(waiting_->channel, keepalive, {statusUserPresenceNeeded}); }

// Splits a message into frames of 57 and then 59 bytes: 100 bytes make two reports, the second
// with sequence 0 and 43 bytes. An empty message still sends one report.
void SoftKeyHid::sendMessage(std::uint32_t channel, std::uint8_t commandByte, const Bytes& data) {
    Report report{};
    putChannel(report, channel);
    report[4] = commandByte;
    report[5] = static_cast<std::uint8_t>(data.size() >> 8);
    report[6] = static_cast<std::uint8_t>(data.size());
    std::size_t sent = std::min<std::size_t>(57, data.size());
    std::copy_n(data.begin(), sent, report.begin() + 7);
    send_(report);
    for (std::uint8_t sequence = 0; sent < data.size(); ++sequence) {
        // Clears the previous frame's bytes, which would otherwise remain as padding in a shorter
        // last frame.
        report.fill(0);
        putChannel(report, channel);
        report[4] = sequence;
        const std::size_t take = std::min<std::size_t>(59, data.size() - sent);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(sent), take, report.begin() + 5);
        sent += take;
        send_(report);
    }
}

void SoftKeyHid::sendError(std::uint32_t channel, std::uint8_t code) { sendMessage(channel, error, {code}); }

}  // namespace softkey
