#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

// The user's preferred languages (see platform::preferredLanguages) with a
// number that changes whenever they do, so that what was derived from them
// can tell when it is out of date. Cheap while nothing changed: a thread
// re-reads the environment only when the environment was changed since it
// last looked. The reference stays valid until this thread's next call.
struct PreferredLanguages {
    std::uint64_t generation = 0;
    std::vector<std::string> languages;
};
const PreferredLanguages& currentPreferredLanguages();

}  // namespace platform::detail
