// Tagged computer entries, one per line. An entry's text reads back to the
// same entry when its parts hold no "<" (the text escapes nothing).
#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto entries = VXTaggedComputerString::taggedComputerStrings(fuzz::text(bytes, size));
    (void)VXTaggedComputerString::taggedStringsSeparatedBySemicolon(entries);
    for (const auto& entry : entries) {
        FUZZ_CHECK(entry);
        (void)entry->bridgedPort();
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
