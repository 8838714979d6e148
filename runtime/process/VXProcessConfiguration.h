#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/URL.h>

// What to run: the executable and, optionally, its working directory,
// arguments and environment. A runner reads it on every start, so changes
// take effect with the next launch.
class ORVEXSDKKIT_EXPORT VXProcessConfiguration : public platform::Object {
public:
    using Environment = std::map<std::string, std::string>;

    explicit VXProcessConfiguration(platform::URL executableURL);
    VXProcessConfiguration() = delete;

    const platform::URL& executableURL() const { return executableURL_; }

    virtual std::optional<platform::URL> workingDirectoryURL() const;
    virtual void setWorkingDirectoryURL(std::optional<platform::URL> url);
    // Passed to the program exactly as given, without a shell.
    virtual std::optional<std::vector<std::string>> arguments() const;
    virtual void setArguments(std::optional<std::vector<std::string>> arguments);
    // Replaces the environment of the child when set; otherwise the child
    // inherits this process's environment.
    virtual std::optional<Environment> environmentVariables() const;
    virtual void setEnvironmentVariables(std::optional<Environment> environment);
    // Asks the child for unbuffered output through the environment entry
    // "NSUnbufferedIO"="YES".
    virtual bool unbufferedIO() const;
    virtual void setUnbufferedIO(bool unbufferedIO);

private:
    const platform::URL executableURL_;
    std::optional<platform::URL> workingDirectoryURL_;
    std::optional<std::vector<std::string>> arguments_;
    std::optional<Environment> environmentVariables_;
    bool unbufferedIO_ = false;
};
