// Localized string tables (".strings" text, UTF-16 text or property lists).
#include <OrvexSDKKit/platform/bundles/StringTable.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string problem;
    const auto table = platform::StringTable::parse(fuzz::text(bytes, size), &problem);
    (void)table.lookup("key");
    (void)table.lookup("");
    return 0;
}
