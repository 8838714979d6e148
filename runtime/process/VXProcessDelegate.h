#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/values/Data.h>

class VXProcess;

// Told about a runner's child. Calls arrive on background threads, not on the
// thread that started the child; standard output and standard error are
// watched independently, so their calls may overlap.
class ORVEXSDKKIT_EXPORT VXProcessDelegate {
public:
    virtual ~VXProcessDelegate() = default;

    // Output arrived on standard output or standard error (the two are not
    // told apart); the chunk is never empty.
    virtual void processDidReceiveData(const std::shared_ptr<VXProcess>& process, const platform::Data& data) = 0;
    // A stream was readable but brought no bytes while the child runs: the
    // child closed it. Each stream reports that once.
    virtual void processDidNotReceiveData(const std::shared_ptr<VXProcess>& process) = 0;
    // The child has exited and all of its output has been passed on.
    virtual void processDidExit(const std::shared_ptr<VXProcess>& process) = 0;
};
