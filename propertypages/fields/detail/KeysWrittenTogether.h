#pragma once

// Kinds whose value spans several keys (the icon, the colour) write them so
// that the object never keeps half of a choice: the keys' earlier values are
// read first, and when one write is refused the keys already written get
// them back before the container's error is raised.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>

namespace detail {

// The value a failed save puts back. A key never written reads as nothing
// and goes back as the empty value, which these kinds treat alike; any other
// failed read raises before anything is written, as nothing could be put
// back.
template <class Value>
Value earlierValue(VXDataContainer& container,
                   std::optional<Value> (VXDataContainer::*getter)(const std::string&, platform::ErrorPtr*),
                   const std::string& key) {
    platform::ErrorPtr error;
    if (auto value = (container.*getter)(key, &error)) return std::move(*value);
    if (platform::isError(error, VXDataContainerErrors::valueNilError)) return Value();
    VXGenericError::raiseHostFailure(std::move(error));
}

inline bool earlierBool(VXDataContainer& container, const std::string& key) {
    platform::ErrorPtr error;
    if (auto value = container.boolNumberForKey(key, &error)) return value->boolValue();
    if (platform::isError(error, VXDataContainerErrors::valueNilError)) return false;
    VXGenericError::raiseHostFailure(std::move(error));
}

// One write of a value that changes together with others, and the write
// that gives its key the earlier value back.
struct TogetherWrite {
    std::function<bool(platform::ErrorPtr* error)> write;
    std::function<bool(platform::ErrorPtr* error)> putBack;
};

// The writes in order. When one is refused, the ones before it are put back
// (latest first, so a key written twice ends with its earlier value), then
// the refused write's error is raised.
inline void writeTogether(const std::vector<TogetherWrite>& writes) {
    for (std::size_t index = 0; index < writes.size(); ++index) {
        platform::ErrorPtr error;
        if (writes[index].write(&error)) continue;
        for (std::size_t undo = index; undo-- > 0;) {
            platform::ErrorPtr ignored;
            writes[undo].putBack(&ignored);
        }
        VXGenericError::raiseHostFailure(std::move(error));
    }
}

}  // namespace detail
