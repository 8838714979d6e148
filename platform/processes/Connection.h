#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

namespace detail {
struct ConnectionService;
}

// One end of a connection, as its owner sees it; it can be invalidated once.
class ORVEXSDKKIT_EXPORT Port : public Object {
public:
    virtual bool isValid() const;
    virtual void invalidate();

private:
    mutable std::mutex mutex_;
    bool valid_ = true;
};

// Vends one root object to other processes of the same user on this machine.
//
// A connection registered under a name listens on the abstract Unix-domain
// socket of that name, so the name is exclusive on the machine: while it is
// registered, registering it again fails, in this process or any other.
// Invalidating the connection (or destroying it) releases the name. Only
// processes of the same user are served: every peer's credentials are
// checked when it connects.
//
// Messages carry a selector and text arguments; the root object answers them
// through its selector table (Object::registerSelector) with a text or with
// nothing. A platform exception it raises goes back to the sender.
class ORVEXSDKKIT_EXPORT Connection : public Object {
public:
    // The platform's timeout when none is set: no limit.
    static constexpr double defaultTimeout = 1.0e10;

    // A connection whose send port is its receive port.
    Connection();
    Connection(std::shared_ptr<Port> receivePort, std::shared_ptr<Port> sendPort);
    ~Connection() override;

    ObjectPtr rootObject() const;
    void setRootObject(ObjectPtr rootObject);
    double requestTimeout() const;
    void setRequestTimeout(double seconds);
    double replyTimeout() const;
    void setReplyTimeout(double seconds);
    const std::shared_ptr<Port>& receivePort() const { return receivePort_; }
    const std::shared_ptr<Port>& sendPort() const { return sendPort_; }

    bool isValid() const;
    // Stops serving, closes every socket and releases the name. Safe from
    // inside a request the connection is serving.
    void invalidate();

    // Registers the connection under the name: false when the name is taken
    // (by any process), too long or empty, or the connection is invalid.
    // Registering again replaces the earlier name.
    bool registerName(const std::string& name);
    // Serves requests on a new thread of the connection's own, one at a time.
    // Requests that arrive before it wait.
    void runInNewThread();

    // The abstract socket address (without its leading NUL) behind a name.
    static std::string socketName(const std::string& name);

private:
    const std::shared_ptr<Port> receivePort_;
    const std::shared_ptr<Port> sendPort_;
    std::shared_ptr<detail::ConnectionService> service_;
    mutable std::mutex mutex_;
    double requestTimeout_ = defaultTimeout;
    double replyTimeout_ = defaultTimeout;
    std::thread thread_;
};

// The root object of a connection in another process.
class ORVEXSDKKIT_EXPORT DistantObject : public Object {
public:
    // Connects to the connection registered under the name. Null when there
    // is none, or when the process that registered it belongs to another
    // user.
    static std::shared_ptr<DistantObject> rootProxyForConnectionWithRegisteredName(const std::string& name);

    explicit DistantObject(int socket);
    ~DistantObject() override;

    double replyTimeout() const { return replyTimeout_.load(); }
    void setReplyTimeout(double seconds) { replyTimeout_ = seconds; }

    // Sends the message and waits for the answer: the remote object's text,
    // or nothing. Raises platform::Exception: the one the remote object
    // raised, "NSPortTimeoutException" when no answer came in time, or
    // "NSPortReceiveException" when the connection is broken.
    std::optional<std::string> send(const Selector& selector, const std::vector<std::string>& arguments = {});

private:
    std::mutex mutex_;  // one message at a time
    int socket_;
    std::atomic<double> replyTimeout_{Connection::defaultTimeout};
};

}  // namespace platform
