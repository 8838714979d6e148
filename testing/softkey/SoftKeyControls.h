#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace softkey {

// The clock the key measures its waits on: keepalives, a touch after a
// while, the user-action timeout. Tests that look at timing drive a manual one.
class SoftKeyClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~SoftKeyClock() = default;
    virtual TimePoint now() = 0;
    static std::shared_ptr<SoftKeyClock> steady();
};

class ManualSoftKeyClock final : public SoftKeyClock {
public:
    TimePoint now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void advance(std::chrono::milliseconds by) {
        std::lock_guard lock(mutex_);
        now_ += by;
    }

private:
    std::mutex mutex_;
    TimePoint now_{};
};

// What the user does when the key waits for them.
struct Touch {
    enum class Kind { now, after, never, refuse };
    Kind kind = Kind::now;
    std::chrono::milliseconds delay{0};

    static Touch immediately() { return {}; }
    static Touch afterDelay(std::chrono::milliseconds delay) { return {Kind::after, delay}; }
    static Touch never() { return {Kind::never, {}}; }
    // The user declines (a long press on keys that offer one).
    static Touch refused() { return {Kind::refuse, {}}; }
};

enum class Fingerprint { match, mismatch };

enum class AttestationFormat { packed, none };

// How the key presents itself: getInfo's answer and its PIN and UV facts.
struct SoftKeyConfig {
    std::vector<std::string> versions{"FIDO_2_0", "FIDO_2_1"};
    // The extensions the key processes, as getInfo lists them: any of
    // "hmac-secret", "credProtect", "credBlob", "largeBlobKey" and
    // "minPinLength"; others are only listed.
    std::vector<std::string> extensions{};
    std::size_t maxCredBlobLength = 32;
    // The large-blob storage ("largeBlobs" option) in bytes; 0: none.
    std::size_t maxSerializedLargeBlobArray = 0;
    // The relying parties that may learn the minimum PIN length.
    std::vector<std::string> minPinLengthRPIDs{};
    std::array<std::uint8_t, 16> aaguid{0x50, 0x61, 0x73, 0x73, 0x6b, 0x65, 0x79, 0x54,
                                        0x65, 0x73, 0x74, 0x4b, 0x65, 0x79, 0x30, 0x31};
    bool residentKeys = true;
    // Absent: the key has no PIN support at all.
    bool pinSupported = true;
    // A PIN set at the factory, for tests that start with one.
    std::optional<std::string> pin{};
    // Absent: no built-in user verification; false: a sensor with no finger enrolled.
    std::optional<bool> fingerprintEnrolled{};
    std::vector<std::uint64_t> pinUvAuthProtocols{2, 1};
    std::uint64_t minPINLength = 4;
    bool forcePINChange = false;
    AttestationFormat attestation = AttestationFormat::packed;
    std::size_t maxDiscoverableCredentials = 25;
    int uvRetries = 3;
    std::uint64_t seed = 1;

    bool supports(const std::string& extension) const {
        for (const auto& listed : extensions)
            if (listed == extension) return true;
        return false;
    }
};

// One CTAP2 command the key received, with the clientPIN subcommand.
struct SeenCommand {
    std::uint8_t command = 0;
    std::optional<std::uint8_t> pinSubCommand;
    bool operator==(const SeenCommand&) const = default;
};

// CTAP2 command bytes.
namespace command {
inline constexpr std::uint8_t makeCredential = 0x01;
inline constexpr std::uint8_t getAssertion = 0x02;
inline constexpr std::uint8_t getInfo = 0x04;
inline constexpr std::uint8_t clientPIN = 0x06;
inline constexpr std::uint8_t getNextAssertion = 0x08;
inline constexpr std::uint8_t largeBlobs = 0x0C;
}  // namespace command

// CTAP2 statuses the key answers.
namespace status {
inline constexpr std::uint8_t ok = 0x00;
inline constexpr std::uint8_t invalidCommand = 0x01;
inline constexpr std::uint8_t invalidParameter = 0x02;
inline constexpr std::uint8_t invalidLength = 0x03;
inline constexpr std::uint8_t invalidSequence = 0x04;
inline constexpr std::uint8_t cborUnexpectedType = 0x11;
inline constexpr std::uint8_t invalidCbor = 0x12;
inline constexpr std::uint8_t missingParameter = 0x14;
inline constexpr std::uint8_t largeBlobStorageFull = 0x18;
inline constexpr std::uint8_t credentialExcluded = 0x19;
inline constexpr std::uint8_t unsupportedAlgorithm = 0x26;
inline constexpr std::uint8_t operationDenied = 0x27;
inline constexpr std::uint8_t keyStoreFull = 0x28;
inline constexpr std::uint8_t unsupportedOption = 0x2B;
inline constexpr std::uint8_t invalidOption = 0x2C;
inline constexpr std::uint8_t keepaliveCancel = 0x2D;
inline constexpr std::uint8_t noCredentials = 0x2E;
inline constexpr std::uint8_t userActionTimeout = 0x2F;
inline constexpr std::uint8_t notAllowed = 0x30;
inline constexpr std::uint8_t pinInvalid = 0x31;
inline constexpr std::uint8_t pinBlocked = 0x32;
inline constexpr std::uint8_t pinAuthInvalid = 0x33;
inline constexpr std::uint8_t pinAuthBlocked = 0x34;
inline constexpr std::uint8_t pinNotSet = 0x35;
inline constexpr std::uint8_t puatRequired = 0x36;
inline constexpr std::uint8_t pinPolicyViolation = 0x37;
inline constexpr std::uint8_t uvBlocked = 0x3C;
inline constexpr std::uint8_t integrityFailure = 0x3D;
inline constexpr std::uint8_t invalidSubcommand = 0x3E;
inline constexpr std::uint8_t uvInvalid = 0x3F;
}  // namespace status

}  // namespace softkey
