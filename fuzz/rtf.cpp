// RTF documents. The runs of what reads cover its text without gaps, and
// neighbouring runs differ.
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/text/RTFReader.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto read = platform::attributedStringWithRTF(fuzz::text(bytes, size));
    if (!read) return 0;
    // Length is counted in UTF-16 units, not in the bytes of the string.
    FUZZ_CHECK(read->length() == static_cast<std::int64_t>(platform::utf16Length(read->string())));
    FUZZ_CHECK(platform::utf8(platform::utf16(read->string())) == read->string());
    std::int64_t next = 0;
    for (std::size_t i = 0; i < read->runs().size(); ++i) {
        const auto& run = read->runs()[i];
        // Each run has to start where the one before it ended: runs of 3 and 2 units sit at 0 and
        // 3 and leave next at 5.
        FUZZ_CHECK(run.range.location == next && run.range.length > 0);
        FUZZ_CHECK(run.attributes.font);
        if (i > 0) FUZZ_CHECK(!(run.attributes == read->runs()[i - 1].attributes));
        next = run.range.end();
    }
    // Catches text left over after the last run; with no runs next stays 0, so the text must be
    // empty.
    FUZZ_CHECK(next == read->length());
    return 0;
}
