#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

#include <OrvexSDKKit/platform/threads/DispatchQueue.h>
#include <OrvexSDKKit/platform/threads/QualityOfService.h>

// The priority class of a queue. The raw values are the platform's
// quality-of-service numbers.
enum class VXQueueQoS : std::uint64_t {
    background = 9,
    utility = 17,
    default_ = 21,
    userInitiated = 25,
    userInteractive = 33,
};

ORVEXSDKKIT_EXPORT std::optional<VXQueueQoS> VXQueueQoSFromRawValue(std::uint64_t rawValue);
constexpr std::uint64_t rawValue(VXQueueQoS qos) { return static_cast<std::uint64_t>(qos); }

// The class of dispatch queues. A value outside the five cases stops the
// program, naming it.
ORVEXSDKKIT_EXPORT platform::DispatchQoS dispatchQoS(VXQueueQoS qos);
// The class of operation queues and threads; the default class is the
// platform's default, whose raw value is -1, not 21. A value outside the five
// cases stops the program, naming it.
ORVEXSDKKIT_EXPORT platform::QualityOfService qualityOfService(VXQueueQoS qos);
