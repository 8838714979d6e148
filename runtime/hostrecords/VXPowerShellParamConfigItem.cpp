/*
 * Moves the three strings, taken by value, into the record; none is checked, so empty texts are
 * accepted.
 */
#include <OrvexSDKKit/runtime/hostrecords/VXPowerShellParamConfigItem.h>

VXPowerShellParamConfigItem::VXPowerShellParamConfigItem(std::string parameterName, std::string value,
                                                         std::string testValue)
    : parameterName_(std::move(parameterName)), value_(std::move(value)), testValue_(std::move(testValue)) {}
