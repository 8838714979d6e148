#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/queues/VXQueue.h>
#include <OrvexSDKKit/runtime/queues/VXQueueQoS.h>

// What the ready-made queues share: the name and priority they are created
// with, both fixed for the queue's life. Every queue is created as
// `Queue()`, `Queue(name)` or `Queue(name, qos)`; the name defaults to ""
// and the priority to VXQueueQoS::default_.
class ORVEXSDKKIT_EXPORT VXQueueBase : public platform::Object, public VXQueue {
public:
    std::string name() const final { return name_; }
    std::uint64_t qos() const final { return rawValue(qos_); }

protected:
    VXQueueBase(std::string name, VXQueueQoS qos) : name_(std::move(name)), qos_(qos) {}
    VXQueueQoS queueQoS() const { return qos_; }

private:
    const std::string name_;
    const VXQueueQoS qos_;
};

// A queue that hands its work to one backing object, which the host may
// replace at any time: work added afterwards goes to the new one, work
// already submitted stays where it was.
template <class Backing>
class VXBackedQueue : public VXQueueBase {
protected:
    using Maker = std::shared_ptr<Backing> (*)(const std::string& name, VXQueueQoS qos);

    VXBackedQueue(std::string name, VXQueueQoS qos, Maker make)
        : VXQueueBase(std::move(name), qos), make_(make), backing_(make(this->name(), qos)) {}

    std::shared_ptr<Backing> backing() const { return backing_.load(); }
    // These queues cannot work without their backing object, so none puts a
    // fresh one in its place, made as the initialiser makes it.
    void setBacking(std::shared_ptr<Backing> backing) {
        backing_.store(backing ? std::move(backing) : make_(name(), queueQoS()));
    }

private:
    Maker make_;
    std::atomic<std::shared_ptr<Backing>> backing_;
};
