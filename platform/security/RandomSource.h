#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

namespace platform {

// A source of random 64-bit words. Code that draws secrets takes one so
// that tests can hand in a deterministic source; everything else uses the
// system's.
class ORVEXSDKKIT_EXPORT RandomSource {
public:
    virtual ~RandomSource();
    virtual std::uint64_t nextUInt64() = 0;

    // The operating system's cryptographically secure generator.
    static std::shared_ptr<RandomSource> system();
};

// An index from 0 to count - 1, every one equally likely: the high word of
// count times a random word, drawn again while the low word falls in the
// short range that would favour some indexes (no division in the common
// case). Count must be above 0.
ORVEXSDKKIT_EXPORT std::uint64_t uniformIndex(RandomSource& source, std::uint64_t count);

}  // namespace platform
