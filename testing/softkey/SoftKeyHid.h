#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <OrvexSDKKit/testing/softkey/SoftKeyControls.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyCtap2.h>

namespace softkey {

// CTAPHID: 64-byte reports, channels allocated by INIT on the broadcast
// channel, messages reassembled from an initialisation frame and its
// continuation frames, PING, CANCEL, KEEPALIVE while the user is awaited, and
// ERROR for a bad command, length, sequence or channel.
class SoftKeyHid {
public:
    using Report = std::array<std::uint8_t, 64>;
    static constexpr std::uint32_t broadcastChannel = 0xFFFFFFFF;
    static constexpr auto keepaliveInterval = std::chrono::milliseconds(100);
    static constexpr auto userActionTimeout = std::chrono::seconds(30);
    // The longest message 64-byte reports can carry: one initialisation frame
    // and 128 continuation frames.
    static constexpr std::size_t maxMessageLength = 57 + 128 * 59;

    // HID commands.
    static constexpr std::uint8_t ping = 0x81, msg = 0x83, init = 0x86, wink = 0x88, cbor = 0x90, cancel = 0x91,
                                  keepalive = 0xBB, error = 0xBF;
    // CTAPHID error codes.
    static constexpr std::uint8_t errInvalidCommand = 0x01, errInvalidParameter = 0x02, errInvalidLength = 0x03,
                                  errInvalidSequence = 0x04, errChannelBusy = 0x06, errInvalidChannel = 0x0B;
    // Keepalive statuses.
    static constexpr std::uint8_t statusProcessing = 1, statusUserPresenceNeeded = 2;

    SoftKeyHid(SoftKeyCtap2& ctap2, SoftKeyScript& script, std::shared_ptr<SoftKeyClock> clock,
               std::function<void(const Report&)> send);

    // One output report of the host: 64 bytes, or 65 with the report ID first.
    void receive(const std::uint8_t* data, std::size_t length);
    // Sends due keepalives and ends a wait when the user acted or time ran out.
    void tick();
    // Unplugged and plugged in again: no channels, nothing in progress.
    void reset();
    bool isWaitingForUser() const { return waiting_.has_value(); }

private:
    struct Assembly {
        std::uint32_t channel = 0;
        std::uint8_t command = 0;
        std::size_t length = 0;
        std::vector<std::uint8_t> data;
        std::uint8_t nextSequence = 0;
    };
    struct Waiting {
        std::uint32_t channel = 0;
        UserWait wait;
        SoftKeyClock::TimePoint started;
        SoftKeyClock::TimePoint lastKeepalive;
    };

    void handleMessage(std::uint32_t channel, std::uint8_t command, const Bytes& data);
    void handleCbor(std::uint32_t channel, const Bytes& data);
    void sendMessage(std::uint32_t channel, std::uint8_t command, const Bytes& data);
    void sendError(std::uint32_t channel, std::uint8_t code);
    void sendKeepalive();
    void finishWait(UserAction action);

    SoftKeyCtap2& ctap2_;
    SoftKeyScript& script_;
    std::shared_ptr<SoftKeyClock> clock_;
    std::function<void(const Report&)> send_;
    std::set<std::uint32_t> channels_;
    std::uint32_t nextChannel_ = 1;
    std::optional<Assembly> assembly_;
    std::optional<Waiting> waiting_;
};

}  // namespace softkey
