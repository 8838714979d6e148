/*
 * Lets one process call methods on an object that another process of the same user offers under a
 * name. Messages are lists of strings sent over Unix sequenced-packet sockets, which keep message
 * boundaries, so no length prefix is needed. On the serving side registerName() supplies the
 * listening socket and runInNewThread() starts the one thread that accepts clients and answers
 * them in turn. That thread shares a ConnectionService with its Connection, and registering or
 * invalidating wakes it to look at the shared state again. On the calling side a DistantObject
 * sends a request and waits for the reply.
 */
#include <OrvexSDKKit/platform/processes/Connection.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/files/detail/Descriptor.h>
#include <OrvexSDKKit/platform/processes/detail/ConnectionMessage.h>

namespace platform {

namespace {

// Keeps the framework's names apart from other programs' abstract sockets.
constexpr const char* socketPrefix = "OrvexSDKKit.connection/";
constexpr std::size_t largestMessage = 16 * 1024 * 1024;

// A packet goes out whole, so a different count means failure. MSG_NOSIGNAL turns a closed peer
// into an error instead of SIGPIPE, which would end the process by default.
bool sendMessage(int socket, const std::vector<std::string>& fields, int flags) {
    auto message = detail::encodeConnectionMessage(fields);
    return ::send(socket, message.data(), message.size(), MSG_NOSIGNAL | flags) == static_cast<ssize_t>(message.size());
}

enum class Received { message, timedOut, broken };

// Waits up to `timeoutMs` (-1: no limit) for one whole message.
Received receiveMessage(int socket, int timeoutMs, std::string& message) {
    pollfd readable{socket, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&readable, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return Received::timedOut;
    if (ready < 0) return Received::broken;
    // Peeking with MSG_TRUNC gives the packet's full length without taking it off the queue. A
    // length of 0, as after the peer has closed, counts as broken, and the size limit is checked
    // before the string grows.
    ssize_t length = ::recv(socket, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (length <= 0 || static_cast<std::size_t>(length) > largestMessage) return Received::broken;
    message.resize(static_cast<std::size_t>(length));
    if (::recv(socket, message.data(), message.size(), MSG_DONTWAIT) != length) return Received::broken;
    return Received::message;
}

std::optional<sockaddr_un> socketAddress(const std::string& name, socklen_t& length) {
    std::string path = Connection::socketName(name);
    sockaddr_un address{};
    // The leading zero byte takes one place: with the 23-byte prefix and the 108 bytes of sun_path
    // on Linux, a name may have up to 84 bytes.
    if (name.empty() || path.size() + 1 > sizeof address.sun_path) return std::nullopt;
    address.sun_family = AF_UNIX;
    address.sun_path[0] = '\0';  // abstract: no file, gone with the socket
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    // Every byte within the length belongs to an abstract name, zeros included, so only the used
    // part is counted: name "a" gives 2 + 1 + 24 = 27.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return address;
}

bool peerIsThisUser(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::geteuid();
}

// Rounds up so that a short positive wait does not become a poll that returns at once: 0.0004 s
// gives 1 ms. NaN, zero and negative values give 0, and values too large for an int give -1, no
// limit.
int milliseconds(double seconds) {
    if (std::isnan(seconds) || seconds <= 0) return 0;
    if (seconds >= static_cast<double>(INT_MAX) / 1000) return -1;
    return static_cast<int>(std::ceil(seconds * 1000));
}

}  // namespace

namespace detail {

// What the serving thread shares with its connection; the thread keeps it
// alive until it has wound down.
struct ConnectionService {
    std::mutex mutex;
    std::shared_ptr<Descriptor> listener;
    ObjectPtr rootObject;
    bool valid = true;
    Descriptor wake{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};

    // Adds 1 to the eventfd's counter, which makes it readable and ends the serving thread's poll.
    // Several wake-ups before the read merge into one, which is enough since the thread then
    // rereads the shared state.
    void wakeUp() {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wake.get(), &one, sizeof one);
    }

    // Turns the outcome of a call into a reply: {"void"}, {"value", text} or {"exception", name,
    // reason}. The request must not be empty, which serveOne() ensures.
    std::vector<std::string> answer(const std::vector<std::string>& request) {
        ObjectPtr root;
        {
            std::lock_guard lock(mutex);
            // Copied under the lock and called outside it, so the object stays alive during the
            // call and may itself use functions that take this mutex, such as setRootObject().
            root = rootObject;
        }
        const std::string& selector = request.front();
        if (!root) return {"exception", "NSObjectInaccessibleException", "The connection vends no object"};
        try {
            Arguments arguments(request.begin() + 1, request.end());  // each a std::string
            std::any result = root->perform(selector, arguments);
            if (!result.has_value()) return {"void"};
            if (auto text = std::any_cast<std::string>(&result)) return {"value", *text};
            return {"exception", "NSInvalidArgumentException", "The answer to " + selector + " cannot be sent"};
        } catch (const Exception& exception) {
            return {"exception", exception.name(), exception.reason()};
        } catch (const ErrorException& raised) {
            return {"exception", raised.error()->domain(), raised.error()->localizedDescription()};
        } catch (const std::exception& exception) {
            return {"exception", demangledTypeName(typeid(exception)), exception.what()};
        }
    }

    void serve() {
        std::vector<std::unique_ptr<Descriptor>> clients;
        while (true) {
            std::shared_ptr<Descriptor> current;
            {
                std::lock_guard lock(mutex);
                if (!valid) return;
                // This shared copy keeps the listener alive through the round, even if another is
                // registered meanwhile.
                current = listener;
            }
            // Slot 0 is the wake-up, slot 1 the listener and slot 2 onwards the clients. poll
            // skips a negative descriptor, so the thread can run before a name is registered.
            std::vector<pollfd> fds{{wake.get(), POLLIN, 0}, {current ? current->get() : -1, POLLIN, 0}};
            for (const auto& client : clients) fds.push_back({client->get(), POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[0].revents) {
                std::uint64_t count;
                // Reading resets the counter; otherwise the next poll would return at once.
                // Clients that are also ready are reported again in the next round.
                [[maybe_unused]] auto read = ::read(wake.get(), &count, sizeof count);
                continue;
            }
            if (fds[1].revents & POLLIN) accept(current->get(), clients);
            // Newest clients were added after fds was built; they wait a round.
            for (std::size_t i = 2, c = 0; i < fds.size(); ++i, ++c) {
                if (fds[i].revents == 0) continue;
                if (!serveOne(clients[c]->get())) clients[c].reset();
            }
            std::erase(clients, nullptr);
        }
    }

    void accept(int listening, std::vector<std::unique_ptr<Descriptor>>& clients) {
        int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        auto owned = std::make_unique<Descriptor>(client);
        if (peerIsThisUser(client)) clients.push_back(std::move(owned));
    }

    // False when the client is to be dropped: gone, or not speaking our
    // messages.
    bool serveOne(int client) {
        std::string message;
        if (receiveMessage(client, 0, message) != Received::message) return false;
        auto request = detail::decodeConnectionMessage(message);
        if (!request || request->empty()) return false;
        // A client that does not read its answers is dropped rather than
        // allowed to stall everyone else.
        return sendMessage(client, answer(*request), MSG_DONTWAIT);
    }
};

}  // namespace detail

bool Port::isValid() const {
    std::lock_guard lock(mutex_);
    return valid_;
}

void Port::invalidate() {
    std::lock_guard lock(mutex_);
    valid_ = false;
}

Connection::Connection() : Connection(std::make_shared<Port>(), nullptr) {}

Connection::Connection(std::shared_ptr<Port> receivePort, std::shared_ptr<Port> sendPort)
    : receivePort_(std::move(receivePort)),
      sendPort_(sendPort ? std::move(sendPort) : receivePort_),
      service_(std::make_shared<detail::ConnectionService>()) {}

Connection::~Connection() { invalidate(); }

std::string Connection::socketName(const std::string& name) { return socketPrefix + name; }

ObjectPtr Connection::rootObject() const {
    std::lock_guard lock(service_->mutex);
    return service_->rootObject;
}

void Connection::setRootObject(ObjectPtr rootObject) {
    std::lock_guard lock(service_->mutex);
    service_->rootObject = std::move(rootObject);
}

double Connection::requestTimeout() const {
    std::lock_guard lock(mutex_);
    return requestTimeout_;
}

void Connection::setRequestTimeout(double seconds) {
    std::lock_guard lock(mutex_);
    requestTimeout_ = seconds;
}

double Connection::replyTimeout() const {
    std::lock_guard lock(mutex_);
    return replyTimeout_;
}

void Connection::setReplyTimeout(double seconds) {
    std::lock_guard lock(mutex_);
    replyTimeout_ = seconds;
}

bool Connection::isValid() const {
    std::lock_guard lock(service_->mutex);
    return service_->valid;
}

void Connection::invalidate() {
    {
        std::lock_guard lock(service_->mutex);
        if (!service_->valid) return;
        service_->valid = false;
    }
    // valid is cleared before the wake-up; in the other order the thread could read the old value
    // and go back to waiting.
    service_->wakeUp();
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it, so a request still running can use the
        // timeout accessors without deadlock.
        thread.swap(thread_);
    }
    if (thread.joinable()) {
        // From inside a request the serving thread cannot wait for itself; it
        // ends as soon as that request has been answered.
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
    std::lock_guard lock(service_->mutex);
    service_->listener.reset();
}

bool Connection::registerName(const std::string& name) {
    socklen_t length = 0;
    auto address = socketAddress(name, length);
    if (!address || !isValid()) return false;
    // Bound and listening before it is published, so the thread never polls a half-made socket. If
    // the name is in use, bind fails and the result is false.
    auto listener = std::make_shared<detail::Descriptor>(
        ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener->get() < 0 || ::bind(listener->get(), reinterpret_cast<const sockaddr*>(&*address), length) != 0 ||
        ::listen(listener->get(), SOMAXCONN) != 0) {
        return false;
    }
    {
        std::lock_guard lock(service_->mutex);
        // Checked again under the lock, since invalidate() may have run after the first check.
        if (!service_->valid) return false;
        service_->listener = std::move(listener);
    }
    service_->wakeUp();
    return true;
}

void Connection::runInNewThread() {
    if (!isValid()) return;
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    thread_ = std::thread([service = service_] { service->serve(); });
}

std::shared_ptr<DistantObject> DistantObject::rootProxyForConnectionWithRegisteredName(const std::string& name) {
    socklen_t length = 0;
    auto address = socketAddress(name, length);
    if (!address) return nullptr;
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // Owns the socket from here, so the failing return below closes it through the destructor.
    auto proxy = std::make_shared<DistantObject>(fd);
    // The name could have been taken by another user's process: talk only to
    // our own.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), length) != 0 || !peerIsThisUser(fd)) {
        return nullptr;
    }
    return proxy;
}

DistantObject::DistantObject(int socket) : socket_(socket) {}

DistantObject::~DistantObject() {
    if (socket_ >= 0) ::close(socket_);
}

std::optional<std::string> DistantObject::send(const Selector& selector, const std::vector<std::string>& arguments) {
    // Held until the wait for the reply ends, so threads sharing the proxy take turns on its one
    // socket.
    std::lock_guard lock(mutex_);
    std::vector<std::string> request{selector};
    request.insert(request.end(), arguments.begin(), arguments.end());
    if (!sendMessage(socket_, request, 0)) throw Exception("NSPortSendException", "The message could not be sent");
    std::string message;
    switch (receiveMessage(socket_, milliseconds(replyTimeout_), message)) {
        case Received::timedOut:
            throw Exception("NSPortTimeoutException", "No answer to " + selector + " came in time");
        case Received::broken: throw Exception("NSPortReceiveException", "The connection was closed");
        case Received::message: break;
    }
    auto reply = detail::decodeConnectionMessage(message);
    // The tag and the number of fields must both fit one of the forms answer() builds. An
    // exception from the serving side is thrown again here with its name and reason.
    if (reply && reply->size() == 1 && reply->at(0) == "void") return std::nullopt;
    if (reply && reply->size() == 2 && reply->at(0) == "value") return reply->at(1);
    if (reply && reply->size() == 3 && reply->at(0) == "exception") throw Exception(reply->at(1), reply->at(2));
    throw Exception("NSPortReceiveException", "The answer was not understood");
}

}  // namespace platform
