/*
 * Converts raw numbers to the priority enum, and the enum to two platform priority types. An
 * unknown raw number gives std::nullopt, whereas the two mappings end the program on an unknown
 * value, so numbers from outside go through VXQueueQoSFromRawValue first.
 */
#include <OrvexSDKKit/runtime/queues/VXQueueQoS.h>

#include <string>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

[[noreturn]] void unexpectedCase(VXQueueQoS qos) {
    platform::fatal("unexpected enum case 'VXQueueQoS(rawValue: " + std::to_string(rawValue(qos)) + ")'");
}

}  // namespace

std::optional<VXQueueQoS> VXQueueQoSFromRawValue(std::uint64_t rawValue) {
    // The enum has a fixed underlying type, so the cast is defined for any 64-bit number. 17 comes
    // back as utility; 18 matches no case and leads to nullopt.
    switch (static_cast<VXQueueQoS>(rawValue)) {
        case VXQueueQoS::background:
        case VXQueueQoS::utility:
        case VXQueueQoS::default_:
        case VXQueueQoS::userInitiated:
        case VXQueueQoS::userInteractive: return static_cast<VXQueueQoS>(rawValue);
    }
    return std::nullopt;
}

platform::DispatchQoS dispatchQoS(VXQueueQoS qos) {
    switch (qos) {
        case VXQueueQoS::background: return platform::DispatchQoS::background;
        case VXQueueQoS::utility: return platform::DispatchQoS::utility;
        case VXQueueQoS::default_: return platform::DispatchQoS::default_;
        case VXQueueQoS::userInitiated: return platform::DispatchQoS::userInitiated;
        case VXQueueQoS::userInteractive: return platform::DispatchQoS::userInteractive;
    }
    // Reached only by a value cast into the enum without a check, such as 18.
    unexpectedCase(qos);
}

platform::QualityOfService qualityOfService(VXQueueQoS qos) {
    switch (qos) {
        case VXQueueQoS::background: return platform::QualityOfService::background;
        case VXQueueQoS::utility: return platform::QualityOfService::utility;
        case VXQueueQoS::default_: return platform::QualityOfService::default_;
        case VXQueueQoS::userInitiated: return platform::QualityOfService::userInitiated;
        case VXQueueQoS::userInteractive: return platform::QualityOfService::userInteractive;
    }
    unexpectedCase(qos);
}
