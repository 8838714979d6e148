// Names the network hands the computer picker: a discovered computer always
// becomes at most one entry, whose host name and service name set no other
// part of it, and the picker's search neither fails on any text nor misses
// a text it was given to find.
#include <OrvexSDKKit/discovery/detail/ComputerSearch.h>

#include <support/DiscoveredEntryCheck.h>
#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Three texts separated by zero bytes: host name, service name, search.
    const std::string_view input = fuzz::text(bytes, size);
    std::string parts[3];
    std::size_t part = 0;
    for (char c : input) {
        if (c == '\0' && part < 2)
            ++part;
        else
            parts[part] += c;
    }
    fuzz::checkDiscoveredEntry(parts[0], parts[1]);

    const discoverydetail::ComputerSearch search(parts[2]);
    const bool found = search.matches(parts[1]);
    if (search.isEmpty()) FUZZ_CHECK(found);
    (void)search.matches(parts[0]);
    const discoverydetail::ComputerSearch itself(parts[1]);
    if (!itself.isEmpty()) FUZZ_CHECK(itself.matches(discoverydetail::trimmedOfWhitespaceAndNewlines(parts[1])));
    return 0;
}
