#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/discovery/VXBonjourManager.h>

namespace discoverydetail {

// What the picker reads of its managers without snapshots: the resolved
// services themselves, and a count of the changes to them that were not
// appends (a removal, a service resolved again), so that a reader who saw
// the same count before knows that only appends followed.
struct BonjourManagerAccess {
    static const std::vector<std::shared_ptr<platform::NetService>>& resolved(const VXBonjourManager& manager) {
        return manager.resolvedServices_;
    }
    static std::uint64_t rewrites(const VXBonjourManager& manager) { return manager.rewrites_; }
};

// Whether the delegate reads the services a report hands over: the
// framework's own picker reads its managers instead.
bool readsReportedServices(const VXBonjourManagerDelegate& delegate);

}  // namespace discoverydetail
