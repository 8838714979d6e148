#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

// Makes passwords. An implementation is built from one settings object
// (VXPasswordGeneratorSettings) and keeps it; the framework only calls
// generate, on the object a generator delegate hands it.
class ORVEXSDKKIT_EXPORT VXPasswordGenerator {
public:
    virtual ~VXPasswordGenerator() = default;
    // A new password.
    virtual std::string generate() = 0;
};
