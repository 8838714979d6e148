#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <mutex>
#include <string>

#include <OrvexSDKKit/platform/processes/Connection.h>
#include <OrvexSDKKit/platform/base/Object.h>

// Owns a platform connection and makes sure that it and its ports are
// invalidated when the core goes away.
class ORVEXSDKKIT_EXPORT VXIPCConnectionCore : public platform::Object {
public:
    // A new connection, with the platform's own timeouts.
    VXIPCConnectionCore();
    ~VXIPCConnectionCore() override;

    // Read and written atomically. The forwarding members below act on no
    // connection when it has been set to none: nothing vended, timeouts 0,
    // not valid, every registration refused.
    std::shared_ptr<platform::Connection> connection() const;
    void setConnection(std::shared_ptr<platform::Connection> connection);

    platform::ObjectPtr rootObject() const;
    void setRootObject(platform::ObjectPtr rootObject);
    double requestTimeout() const;
    void setRequestTimeout(double seconds);
    double replyTimeout() const;
    void setReplyTimeout(double seconds);
    bool isValid() const;

    // False when the name is taken, by this or any other process.
    bool registerName(const std::string& name);
    // Serves the vended object's requests on a new thread of the
    // connection's own.
    void runInNewThread();

    // Ends a connection: clears its root object, invalidates it, then its
    // receive port and, when it is another object, its send port. Nothing
    // happens for none.
    static void invalidateConnection(const std::shared_ptr<platform::Connection>& connection);

private:
    std::shared_ptr<platform::Connection> loadConnection() const;
    std::shared_ptr<platform::Connection> exchangeConnection(std::shared_ptr<platform::Connection> connection);

    // Behind a mutex rather than in an atomic shared pointer: GCC 12's atomic
    // shared pointer unlocks with relaxed ordering, which ThreadSanitizer
    // reports as a race and which would hide real ones.
    mutable std::mutex mutex_;
    std::shared_ptr<platform::Connection> connection_;
};
