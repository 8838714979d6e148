/*
 * Lets a test check log calls; used bare, a call without an expectation prints a GoogleMock
 * warning.
 */
#pragma once

#include <gmock/gmock.h>

#include <OrvexSDKKit/core/VXLogger.h>

namespace testkit {

// A host's logger.
class MockLogger : public VXLogger {
public:
    MOCK_METHOD(void, logWithMessage,
                (const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                 const std::string& details),
                (override));
};

}  // namespace testkit
