/*
 * Carries three texts for one connection parameter, set together by the constructor and only read
 * afterwards.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// One parameter of a PowerShell connection. Immutable.
class ORVEXSDKKIT_EXPORT VXPowerShellParamConfigItem : public platform::Object {
public:
    VXPowerShellParamConfigItem(std::string parameterName, std::string value, std::string testValue);
    VXPowerShellParamConfigItem() = delete;

    // The accessors return references into this record, so copy the text if it must outlive the
    // record.
    const std::string& parameterName() const { return parameterName_; }
    const std::string& value() const { return value_; }
    const std::string& testValue() const { return testValue_; }

private:
    std::string parameterName_;
    std::string value_;
    std::string testValue_;
};
