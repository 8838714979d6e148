// Tagged computer entries, one per line. An entry's text reads back to the
// same entry when its parts hold no "<" (the text escapes nothing); the
// parts an entry holds, written as a discovered computer's names, set no
// other part of the entry made for it.
#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>

#include <support/DiscoveredEntryCheck.h>
#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto entries = VXTaggedComputerString::taggedComputerStrings(fuzz::text(bytes, size));
    (void)VXTaggedComputerString::taggedStringsSeparatedBySemicolon(entries);
    for (const auto& entry : entries) {
        FUZZ_CHECK(entry);
        (void)entry->bridgedPort();
        // The same parts, had the network named them, set nothing else.
        fuzz::checkDiscoveredEntry(entry->computerName(), entry->name().value_or(""));
        fuzz::checkDiscoveredEntry(entry->name().value_or(""), entry->protocol().value_or(""));
        const auto plain = [](const std::optional<std::string>& part) {
            return !part || part->find('<') == std::string::npos;
        };
        if (!plain(entry->computerName()) || !plain(entry->name()) || !plain(entry->protocol())) continue;
        const VXTaggedComputerString reread(entry->taggedString());
        FUZZ_CHECK(reread.computerName() == entry->computerName() && reread.name() == entry->name() &&
                   reread.port() == entry->port() && reread.protocol() == entry->protocol());
    }
    return 0;
}
