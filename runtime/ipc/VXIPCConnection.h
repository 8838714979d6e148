#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/ipc/VXIPCConnectionCore.h>

// Publishes one object to other processes of the same user under a name.
// Register a name (exclusive on the machine), set the object to vend, and let
// it answer on a thread of its own. The connection ends when this object goes
// away: the vended object is let go and the name is released.
class ORVEXSDKKIT_EXPORT VXIPCConnection : public platform::Object {
public:
    VXIPCConnection();

    platform::ObjectPtr rootObject() const { return core_->rootObject(); }
    void setRootObject(platform::ObjectPtr rootObject) { core_->setRootObject(std::move(rootObject)); }
    double requestTimeout() const { return core_->requestTimeout(); }
    void setRequestTimeout(double seconds) { core_->setRequestTimeout(seconds); }
    double replyTimeout() const { return core_->replyTimeout(); }
    void setReplyTimeout(double seconds) { core_->setReplyTimeout(seconds); }
    bool isValid() const { return core_->isValid(); }

    // False when the name is taken, by this or any other process.
    bool registerName(const std::string& name) { return core_->registerName(name); }
    void runInNewThread() { core_->runInNewThread(); }

private:
    const std::shared_ptr<VXIPCConnectionCore> core_;
};
