/*
 * Supplies random words from the kernel and turns them into unbiased indexes. The system source
 * either fills a whole word or stops the program, so callers have no error to handle.
 * uniformIndex() works with whatever source it is given and may draw from it more than once.
 */
#include <OrvexSDKKit/platform/security/RandomSource.h>

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace platform {

RandomSource::~RandomSource() = default;

namespace {

class SystemRandomSource final : public RandomSource {
public:
    std::uint64_t nextUInt64() override {
        std::uint64_t word = 0;
        auto* bytes = reinterpret_cast<unsigned char*>(&word);
        std::size_t filled = 0;
        while (filled < sizeof word) {
            // getrandom may return fewer bytes than asked: after 3 of 8, the next call asks for 5
            // at offset 3. With flags 0 it waits until the kernel's pool is initialised.
            ssize_t got = getrandom(bytes + filled, sizeof word - filled, 0);
            if (got < 0) {
                // An interrupted call delivered nothing, so the same request is repeated.
                if (errno == EINTR) continue;
                // A secret drawn from anything weaker would look fine and be
                // guessable; there is no safe answer to give instead.
                fatal(std::string("the system's random generator failed: ") + std::strerror(errno));
            }
            filled += static_cast<std::size_t>(got);
        }
        return word;
    }
};

}  // namespace

std::shared_ptr<RandomSource> RandomSource::system() {
    static auto& shared = *new std::shared_ptr<RandomSource>(std::make_shared<SystemRandomSource>());
    return shared;
}

std::uint64_t uniformIndex(RandomSource& source, std::uint64_t count) {
    if (count == 0) fatal("uniformIndex needs at least one index to choose from");
    unsigned __int128 product = static_cast<unsigned __int128>(count) * source.nextUInt64();
    auto low = static_cast<std::uint64_t>(product);
    // The threshold is below count, so a low word of count or more is accepted without computing
    // it. For count 6 the threshold is 4: the word 2^63 gives high word 3 and low word 0, and is
    // drawn again. A power of two has threshold 0 and never redraws.
    if (low < count) {
        const std::uint64_t threshold = (0 - count) % count;  // 2^64 mod count
        while (low < threshold) {
            product = static_cast<unsigned __int128>(count) * source.nextUInt64();
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace platform
