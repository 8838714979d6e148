#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <algorithm>
#include <cstdint>

#include <OrvexSDKKit/platform/values/NotFound.h>

namespace platform {

// A run of positions (characters in UTF-16 units, items, rows).
struct ORVEXSDKKIT_EXPORT Range {
    std::int64_t location = 0;
    std::int64_t length = 0;

    std::int64_t end() const { return location + length; }
    bool contains(std::int64_t index) const { return index >= location && index < end(); }
    // The part of the range that lies within 0 to `limit`.
    Range clampedTo(std::int64_t limit) const {
        limit = std::max<std::int64_t>(limit, 0);
        std::int64_t start = location;
        std::int64_t count = std::max<std::int64_t>(length, 0);
        if (start < 0) {
            count = std::max<std::int64_t>(count + start, 0);
            start = 0;
        }
        start = std::min(start, limit);
        return {start, std::min(count, limit - start)};
    }
    friend bool operator==(const Range&, const Range&) = default;
};

}  // namespace platform
