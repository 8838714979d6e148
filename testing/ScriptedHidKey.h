#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include <OrvexSDKKit/platform/fido/HidDeviceSource.h>

namespace testkit {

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
    // The next CTAP2 request `command` (authenticatorGetInfo is 0x04) is
    // answered with these frames as they are, each with the request's channel
    // put first and padded to a report: what a faulty or hostile key sends.
    void answerNextWith(std::uint8_t command, std::vector<std::vector<std::uint8_t>> frames) {
        std::lock_guard lock(mutex_);
        scripted_.emplace_back(command, std::move(frames));
    }
    // How many CTAP2 requests the key received, answered or not.
    std::atomic<int> requests = 0;
    // The key hangs up when the next CTAP2 request comes, as one pulled
    // while it works.
    std::atomic<bool> hangUpAtNextRequest = false;

private:
    void serve() {
        std::array<std::uint8_t, 65> report{};
        while (true) {
            auto got = ::recv(descriptor_, report.data(), report.size(), 0);
            if (got <= 0) return;
            if (report[5] == 0x90) {
                ++requests;
                if (hangUpAtNextRequest.exchange(false)) hangUp();
            }
            if (silent) continue;
            const std::uint8_t* packet = report.data() + 1;  // after the report ID
            const std::uint8_t command = packet[4];
            if (command == 0x86) {  // INIT: echo the nonce, give channel 1
                std::vector<std::uint8_t> data(packet + 7, packet + 15);
                data.insert(data.end(), {0, 0, 0, 1, 2, 1, 0, 0, 0x04});
                send(packet, 0x86, data);
            } else if (command == 0x90 && sendScripted(packet)) {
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
    bool sendScripted(const std::uint8_t* request) {
        std::vector<std::vector<std::uint8_t>> frames;
        {
            std::lock_guard lock(mutex_);
            auto found = std::find_if(scripted_.begin(), scripted_.end(),
                                      [&](const auto& entry) { return entry.first == request[7]; });
            if (found == scripted_.end()) return false;
            frames = std::move(found->second);
            scripted_.erase(found);
        }
        for (auto& frame : frames) {
            std::array<std::uint8_t, 64> packet{};
            std::memcpy(packet.data(), frame.data(), std::min(frame.size(), packet.size()));
            std::memcpy(packet.data(), request, 4);
            ::send(descriptor_, packet.data(), packet.size(), MSG_NOSIGNAL);
        }
        return true;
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

    std::mutex mutex_;
    std::vector<std::pair<std::uint8_t, std::vector<std::vector<std::uint8_t>>>> scripted_;
    int descriptor_;
    std::thread thread_;
};

// One test key on a socket pair instead of a hidraw node.
class ScriptedHidDevices final : public platform::fido::HidDeviceSource {
public:
    ScriptedHidDevices() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("no socket pair");
        hostEnd_ = ends[0];
        key = std::make_unique<ScriptedKeyEnd>(ends[1]);
    }
    ~ScriptedHidDevices() override {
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

    std::atomic<bool> present = true;
    std::unique_ptr<ScriptedKeyEnd> key;

private:
    int hostEnd_ = -1;
    std::mutex mutex_;
    std::vector<std::function<void()>> removals_;
};

}  // namespace testkit
