#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's service for text files with ANSI escape sequences.
class ORVEXSDKKIT_EXPORT VXSDKANSIFileService {
public:
    virtual ~VXSDKANSIFileService() = default;
    virtual std::string convertANSITextFileToPlainTextStringWithANSIFilePath(const std::string& path) = 0;
};
