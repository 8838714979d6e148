#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::fido::detail {

// Looks at the CTAPHID frames of one device before libfido2 sees them, so
// that an answer a key could not honestly send is refused before libfido2 or
// libcbor allocate for it: a declared length beyond what CTAPHID can carry,
// a command or a continuation that does not fit the request, and a CTAP2
// answer whose CBOR is malformed or breaks the bounds of BoundedCborCheck.
// Frames of other channels pass untouched: several programs may talk to one
// key, and libfido2 skips them.
class CtapHidAnswerGuard {
public:
    enum class Verdict {
        pass,
        // A continuation frame of a message that was refused or given up.
        skip,
        refuse,
    };

    // The most bytes one CTAPHID message can carry in `reportSize`-byte
    // reports: an initialisation frame and 128 continuation frames.
    static constexpr std::size_t maxMessageLength(std::size_t reportSize) {
        return reportSize - 7 + 128 * (reportSize - 5);
    }
    // More credentials than any key stores: libfido2 makes room for each
    // before it asks for the next ones.
    static constexpr std::uint64_t maxCredentialCount = 1024;

    // A report written to the key, its report ID first: a request (other
    // than CANCEL, which has no answer) sets what the answers must fit and
    // forgets an earlier refusal.
    void sent(const unsigned char* report, std::size_t length);
    // A report read from the key, without a report ID.
    Verdict received(const unsigned char* report, std::size_t length);
    // Why the last request's answer was refused, once; nothing when it was not.
    std::optional<std::string> takeRefusal();

private:
    struct Message {
        std::uint8_t command = 0;
        std::size_t length = 0;
        std::size_t got = 0;
        std::uint8_t nextSequence = 0;
        std::vector<std::uint8_t> cbor;
    };
    Verdict refuse(std::string why);
    Verdict checkCborAnswer();

    std::mutex mutex_;
    bool requested_ = false;
    std::uint32_t channel_ = 0;
    std::uint8_t command_ = 0;
    std::uint8_t ctapCommand_ = 0;
    std::optional<Message> message_;
    std::optional<std::string> refusal_;
};

}  // namespace platform::fido::detail
