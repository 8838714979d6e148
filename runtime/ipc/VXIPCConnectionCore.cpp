/*
 * Holds one connection pointer behind a mutex and forwards calls to the connection it finds there.
 * Each forwarding member copies the pointer under the lock and calls the connection after the lock
 * is released. The copy keeps the connection alive if another thread replaces it during the call,
 * and a slow call does not hold up other threads.
 */
#include <OrvexSDKKit/runtime/ipc/VXIPCConnectionCore.h>

VXIPCConnectionCore::VXIPCConnectionCore() : connection_(std::make_shared<platform::Connection>()) {}

VXIPCConnectionCore::~VXIPCConnectionCore() {
    // Taking the pointer out first leaves the core empty before the connection is ended.
    if (auto connection = exchangeConnection(nullptr)) invalidateConnection(connection);
}

std::shared_ptr<platform::Connection> VXIPCConnectionCore::loadConnection() const {
    std::lock_guard lock(mutex_);
    return connection_;
}

std::shared_ptr<platform::Connection> VXIPCConnectionCore::exchangeConnection(
    std::shared_ptr<platform::Connection> connection) {
    std::lock_guard lock(mutex_);
    // After the swap the parameter holds the previous pointer. Returning it hands that reference
    // to the caller, so it is not dropped while the mutex is held.
    std::swap(connection_, connection);
    return connection;
}

std::shared_ptr<platform::Connection> VXIPCConnectionCore::connection() const { return loadConnection(); }

void VXIPCConnectionCore::setConnection(std::shared_ptr<platform::Connection> connection) {
    // The one replaced is let go outside the lock: its destructor may run.
    exchangeConnection(std::move(connection));
}

platform::ObjectPtr VXIPCConnectionCore::rootObject() const {
    auto connection = loadConnection();
    return connection ? connection->rootObject() : nullptr;
}

void VXIPCConnectionCore::setRootObject(platform::ObjectPtr rootObject) {
    if (auto connection = loadConnection()) connection->setRootObject(std::move(rootObject));
}

double VXIPCConnectionCore::requestTimeout() const {
    auto connection = loadConnection();
    return connection ? connection->requestTimeout() : 0;
}

void VXIPCConnectionCore::setRequestTimeout(double seconds) {
    if (auto connection = loadConnection()) connection->setRequestTimeout(seconds);
}

double VXIPCConnectionCore::replyTimeout() const {
    auto connection = loadConnection();
    return connection ? connection->replyTimeout() : 0;
}

void VXIPCConnectionCore::setReplyTimeout(double seconds) {
    if (auto connection = loadConnection()) connection->setReplyTimeout(seconds);
}

bool VXIPCConnectionCore::isValid() const {
    auto connection = loadConnection();
    // The answer describes the moment of the call; the connection can become invalid right
    // afterwards.
    return connection && connection->isValid();
}

bool VXIPCConnectionCore::registerName(const std::string& name) {
    auto connection = loadConnection();
    return connection && connection->registerName(name);
}

void VXIPCConnectionCore::runInNewThread() {
    if (auto connection = loadConnection()) connection->runInNewThread();
}

void VXIPCConnectionCore::invalidateConnection(const std::shared_ptr<platform::Connection>& connection) {
    if (!connection) return;
    // Done before the validity test, so the vended object is let go even when the connection is
    // already invalid.
    connection->setRootObject(nullptr);
    if (connection->isValid()) connection->invalidate();
    auto receivePort = connection->receivePort();
    auto sendPort = connection->sendPort();
    if (receivePort && receivePort->isValid()) receivePort->invalidate();
    // When both ports are one object, the line above has already dealt with it.
    if (sendPort != receivePort && sendPort && sendPort->isValid()) sendPort->invalidate();
}
