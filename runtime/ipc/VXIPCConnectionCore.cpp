#include <OrvexSDKKit/runtime/ipc/VXIPCConnectionCore.h>

VXIPCConnectionCore::VXIPCConnectionCore() : connection_(std::make_shared<platform::Connection>()) {}

VXIPCConnectionCore::~VXIPCConnectionCore() {
    if (auto connection = connection_.load()) invalidateConnection(connection);
    connection_.store(nullptr);
}

std::shared_ptr<platform::Connection> VXIPCConnectionCore::connection() const { return connection_.load(); }

void VXIPCConnectionCore::setConnection(std::shared_ptr<platform::Connection> connection) {
    connection_.store(std::move(connection));
}

platform::ObjectPtr VXIPCConnectionCore::rootObject() const {
    auto connection = connection_.load();
    return connection ? connection->rootObject() : nullptr;
}

void VXIPCConnectionCore::setRootObject(platform::ObjectPtr rootObject) {
    if (auto connection = connection_.load()) connection->setRootObject(std::move(rootObject));
}

double VXIPCConnectionCore::requestTimeout() const {
    auto connection = connection_.load();
    return connection ? connection->requestTimeout() : 0;
}

void VXIPCConnectionCore::setRequestTimeout(double seconds) {
    if (auto connection = connection_.load()) connection->setRequestTimeout(seconds);
}

double VXIPCConnectionCore::replyTimeout() const {
    auto connection = connection_.load();
    return connection ? connection->replyTimeout() : 0;
}

void VXIPCConnectionCore::setReplyTimeout(double seconds) {
    if (auto connection = connection_.load()) connection->setReplyTimeout(seconds);
}

bool VXIPCConnectionCore::isValid() const {
    auto connection = connection_.load();
    return connection && connection->isValid();
}

bool VXIPCConnectionCore::registerName(const std::string& name) {
    auto connection = connection_.load();
    return connection && connection->registerName(name);
}

void VXIPCConnectionCore::runInNewThread() {
    if (auto connection = connection_.load()) connection->runInNewThread();
}

void VXIPCConnectionCore::invalidateConnection(const std::shared_ptr<platform::Connection>& connection) {
    if (!connection) return;
    connection->setRootObject(nullptr);
    if (connection->isValid()) connection->invalidate();
    auto receivePort = connection->receivePort();
    auto sendPort = connection->sendPort();
    if (receivePort && receivePort->isValid()) receivePort->invalidate();
    if (sendPort != receivePort && sendPort && sendPort->isValid()) sendPort->invalidate();
}
