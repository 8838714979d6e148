/*
 * Interface for reading, clearing and saving a log and for asking about its state and its file.
 * The operations that can fail take an error out-parameter besides their result. Reading returns
 * an optional list, so a log without entries can be told apart from no list at all.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/runtime/logging/VXLogEntry.h>
#include <OrvexSDKKit/core/VXLogLevel.h>

// The host's log. Only the host implements it; no framework code calls it.
class ORVEXSDKKIT_EXPORT VXLogStore {
public:
    virtual ~VXLogStore() = default;

    virtual bool enabled() = 0;
    // logEntriesWithError:
    virtual std::optional<std::vector<std::shared_ptr<VXLogEntry>>> logEntriesWithError(platform::ErrorPtr* error) = 0;
    virtual VXLogLevel logLevel() = 0;
    virtual std::string logFileName() = 0;
    virtual std::string logFilePath() = 0;
    // clearWithError:
    virtual bool clearWithError(platform::ErrorPtr* error) = 0;
    // saveWithError:
    virtual bool saveWithError(platform::ErrorPtr* error) = 0;
};
