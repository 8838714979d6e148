// A security key's answers as a hostile key sends them, played through the
// hidraw key client and libfido2: open a session, read the information, then
// a registration and an authentication. Every call must end, and nothing may
// crash, leak or allocate for what an answer merely declares.
//
// Input: one byte of flags (1 registration, 2 authentication, 4 a PIN when
// asked, 8 user verification required), then one answer after another, each
// sent when the client asks or waits for more:
// - a byte 0x80 | 0x40 (the request's channel put in) | n, then n + 1 raw
//   64-byte reports;
// - otherwise a byte 0x40 (a command byte follows, else the request's)
//   | 0x20 (a declared length follows, else the true one) | 0x10 (the nonce of
//   an INIT request is left alone), then those, then a two-byte payload
//   length and the payload, framed on the request's channel.
// When the answers run out the key hangs up.
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include <support/FuzzCheck.h>

namespace {

using namespace platform::fido;
using platform::Task;
using Report = std::array<std::uint8_t, 64>;

// The fuzz input, read front to back; past its end it reads zeros.
class Input {
public:
    Input(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? bytes_[at_++] : 0; }
    std::size_t word() { return std::size_t{byte()} << 8 | byte(); }
    std::vector<std::uint8_t> take(std::size_t count) {
        count = std::min(count, size_ - std::min(at_, size_));
        std::vector<std::uint8_t> taken(bytes_ + at_, bytes_ + at_ + count);
        at_ += count;
        return taken;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The key's end of the socket pair that stands in for the hidraw node.
class HostileKey {
public:
    HostileKey(int descriptor, Input& input) : descriptor_(descriptor), input_(input), thread_([this] { serve(); }) {}
    ~HostileKey() {
        ::shutdown(descriptor_, SHUT_RDWR);
        thread_.join();
        ::close(descriptor_);
    }

private:
    void serve() {
        std::array<std::uint8_t, 65> report{};
        bool asked = false;
        while (true) {
            pollfd watched{descriptor_, POLLIN, 0};
            const int ready = ::poll(&watched, 1, 10);
            bool due = false;
            if (ready > 0) {
                const auto got = ::recv(descriptor_, report.data(), report.size(), 0);
                if (got <= 0) return;
                const std::uint8_t* frame = report.data() + (got == 65 ? 1 : 0);
                if (got >= 64 && (frame[4] & 0x80) && frame[4] != 0x91) {
                    std::memcpy(request_.data(), frame, request_.size());
                    asked = due = true;
                }
            } else if (ready == 0 && asked) {
                // Everything sent was read, and the client waits for more (or
                // works on what it has): the next answer goes out, or the key
                // hangs up once it has none left.
                int unread = 0;
                if (::ioctl(descriptor_, SIOCOUTQ, &unread) == 0 && unread == 0) {
                    if (input_.done()) {
                        ::shutdown(descriptor_, SHUT_RDWR);
                        return;
                    }
                    due = true;
                }
            }
            if (due && !input_.done()) answer();
        }
    }

    void send(Report report, bool onChannel) {
        if (onChannel) std::memcpy(report.data(), request_.data(), 4);
        ::send(descriptor_, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    void answer() {
        const std::uint8_t head = input_.byte();
        if (head & 0x80) {
            const int count = (head & 0x0F) + 1;
            for (int i = 0; i < count; ++i) {
                Report report{};
                const auto bytes = input_.take(report.size());
                std::copy(bytes.begin(), bytes.end(), report.begin());
                send(report, head & 0x40);
            }
            return;
        }
        const std::uint8_t command = head & 0x40 ? input_.byte() : request_[4];
        const std::size_t declared = head & 0x20 ? input_.word() : 0;
        auto payload = input_.take(input_.word());
        const bool init = request_[4] == 0x86;
        if (init && !(head & 0x10) && payload.size() >= 8) std::copy_n(request_.data() + 7, 8, payload.begin());
        Report report{};
        report[4] = command;
        const std::size_t length = head & 0x20 ? declared : payload.size();
        report[5] = static_cast<std::uint8_t>(length >> 8);
        report[6] = static_cast<std::uint8_t>(length);
        std::size_t at = std::min<std::size_t>(payload.size(), 57);
        std::copy_n(payload.begin(), at, report.begin() + 7);
        send(report, true);
        for (std::uint8_t sequence = 0; at < payload.size(); ++sequence) {
            Report continuation{};
            continuation[4] = sequence & 0x7F;
            const std::size_t part = std::min<std::size_t>(payload.size() - at, 59);
            std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(at), part, continuation.begin() + 5);
            at += part;
            send(continuation, true);
        }
    }

    int descriptor_;
    Input& input_;
    std::array<std::uint8_t, 15> request_{};
    std::thread thread_;
};

class HostileKeyDevices final : public HidDeviceSource {
public:
    explicit HostileKeyDevices(Input& input) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no pair");
        hostEnd_ = ends[0];
        key_ = std::make_unique<HostileKey>(ends[1], input);
    }
    ~HostileKeyDevices() override {
        key_.reset();
        ::close(hostEnd_);
    }
    std::vector<std::string> fidoDevicePaths() override { return {"/dev/hidraw-fuzz"}; }
    int open(const std::string&) override { return ::fcntl(hostEnd_, F_DUPFD_CLOEXEC, 0); }
    std::shared_ptr<void> onRemoval(const std::string&, std::function<void()>) override { return nullptr; }

private:
    int hostEnd_ = -1;
    std::unique_ptr<HostileKey> key_;
};

template <class Result>
Task<void> follow(CeremonyStatusStream<Result> stream) {
    try {
        while (co_await stream.next()) {
        }
    } catch (const KeyClientError&) {
    }
}

Task<PINAnswer> givePIN() { co_return PINAnswer::withPIN("123456"); }

Task<void> play(KeyClient& client, std::uint8_t flags) {
    KeyConnectionPtr connection = co_await client.openConnection();
    KeySessionPtr session;
    try {
        session = co_await client.makeSession(connection);
        co_await session->getInfo();
    } catch (const KeySessionError&) {
    }
    if (session) {
        auto web = client.makeWebAuthnClient(session, WebAuthnOrigin::parse("https://example.com"), {},
                                             {"credProps", "credProtect", "minPinLength"},
                                             [](const std::string&) { return false; });
        CeremonyAuthorization authorization;
        if (flags & 4) authorization.providePIN = givePIN;
        const auto verification = flags & 8 ? UserVerificationRequirement::required
                                            : UserVerificationRequirement::discouraged;
        if (flags & 1) {
            RegistrationOptions options;
            options.challenge = {1, 2, 3, 4};
            options.rp = {"example.com", "Example"};
            options.user = {{1, 2, 3}, "user", "User"};
            options.authenticatorSelection = AuthenticatorSelection{{}, {}, false, verification};
            co_await follow(web->makeCredential(std::move(options), authorization));
        }
        if (flags & 2) {
            AuthenticationOptions options;
            options.challenge = {1, 2, 3, 4};
            options.rpId = "example.com";
            options.userVerification = verification;
            co_await follow(web->getAssertion(std::move(options), authorization));
        }
    }
    co_await connection->close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    (void)platform::RunLoop::main();
    Input input(bytes, size);
    const std::uint8_t flags = input.byte();
    {
        auto devices = std::make_shared<HostileKeyDevices>(input);
        HidrawKeyClient client(devices, HidrawKeyClient::Options{200});
        auto played = platform::spawn(play(client, flags));
        // The key hangs up when its answers run out, which ends every call.
        FUZZ_CHECK(platform::RunLoop::main().runUntil([&] { return played.isFinished(); }, 30));
        played.result();
    }
    return 0;
}
