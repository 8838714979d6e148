#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <mutex>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/threads/QualityOfService.h>

namespace platform {

// A queue of operations run on the process's worker threads; operations may
// overlap. An operation must not let an exception escape: as on the platform,
// that ends the program.
class ORVEXSDKKIT_EXPORT OperationQueue : public Object {
public:
    OperationQueue() = default;

    std::string name() const;
    void setName(std::string name);
    QualityOfService qualityOfService() const;
    void setQualityOfService(QualityOfService qualityOfService);

    // Adds one operation that calls the block; returns at once.
    void addOperation(std::function<void()> block);

private:
    mutable std::mutex mutex_;
    std::string name_;
    QualityOfService qualityOfService_ = QualityOfService::default_;
};

}  // namespace platform
