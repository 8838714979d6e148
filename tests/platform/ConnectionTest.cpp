#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/processes/Connection.h>

namespace {

using platform::Connection;
using platform::DistantObject;

// A name no other test process uses at the same time.
std::string uniqueName(const std::string& what) {
    static std::atomic<int> counter{0};
    return "tests.platform." + what + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// A client that speaks the socket directly, so that it can send what no
// DistantObject would.
class RawClient {
public:
    explicit RawClient(const std::string& name) : socket_(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        auto path = Connection::socketName(name);
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& message) {
        return ::send(socket_, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
    }
    // True when the server closed the connection without answering; false
    // when an answer came, or nothing within a generous bound.
    bool closedWithoutAnswer() {
        pollfd readable{socket_, POLLIN, 0};
        if (::poll(&readable, 1, 20000) != 1) return false;
        char answer[256];
        return ::recv(socket_, answer, sizeof answer, 0) == 0;
    }

private:
    int socket_;
    bool connected_ = false;
};

// The wire form: a 32-bit count of texts, then each text as a 32-bit length
// and its bytes, in this machine's byte order.
std::string word(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }
std::string field(const std::string& text) { return word(static_cast<std::uint32_t>(text.size())) + text; }

struct MalformedMessage {
    const char* name;
    std::string bytes;
};

// Another process may send anything; a message that is no well-formed list
// of texts, or one without a selector, ends that client's connection while
// every other client goes on being served.
TEST(Connection, AMalformedMessageClosesItsClientAndTheServerGoesOn) {
    auto name = uniqueName("malformed");
    Connection connection;
    auto root = std::make_shared<platform::Object>();
    root->registerSelector("echo:", [](const platform::Arguments& arguments) -> std::any {
        return "echo " + std::any_cast<std::string>(arguments.at(0));
    });
    connection.setRootObject(root);
    ASSERT_TRUE(connection.registerName(name));
    connection.runInNewThread();
    auto wellBehaved = DistantObject::rootProxyForConnectionWithRegisteredName(name);
    ASSERT_TRUE(wellBehaved);

    const MalformedMessage messages[] = {
        {"no fields at all", word(0)},
        {"a count and nothing more", word(1)},
        {"a count past the message", word(1000) + field("echo:")},
        {"a length past the end", word(1) + word(100) + "echo:"},
        {"a length past the end before a second field", word(2) + word(0x7fffffff) + "echo:" + field("x")},
        {"trailing bytes", word(2) + field("echo:") + field("x") + "trailing"},
        {"half a length", word(1) + std::string(2, '\0')},
    };
    for (const auto& message : messages) {
        SCOPED_TRACE(message.name);
        RawClient client(name);
        ASSERT_TRUE(client.connected());
        ASSERT_TRUE(client.send(message.bytes));
        EXPECT_TRUE(client.closedWithoutAnswer());
        EXPECT_EQ(wellBehaved->send("echo:", {"still served"}), "echo still served");
    }

    // The same bytes, well formed, are answered.
    RawClient client(name);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(word(2) + field("echo:") + field("x")));
    EXPECT_FALSE(client.closedWithoutAnswer());
}

}  // namespace
