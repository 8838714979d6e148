// Another terminal program's preferences: a property list whose profiles
// become bookmarks; every field of every bookmark is read.
#include <OrvexSDKKit/palettes/VXiTerm2Bookmark.h>
#include <OrvexSDKKit/palettes/VXiTerm2Preferences.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto url = platform::URL::fileURL("/fuzz/com.googlecode.iterm2.plist");
    const auto preferences = VXiTerm2Preferences::preferencesWithFileURL(url, fuzz::data(bytes, size));
    if (!preferences) return 0;
    for (const auto& bookmark : preferences->bookmarks()) {
        FUZZ_CHECK(bookmark);
        // Colours are "#RRGGBB" or empty.
        for (const auto* colour :
             {&bookmark->backgroundColor(), &bookmark->foregroundColor(), &bookmark->boldColor()}) {
            FUZZ_CHECK(colour->empty() || (colour->size() == 7 && (*colour)[0] == '#'));
        }
        if (auto font = bookmark->normalFontProperties()) FUZZ_CHECK(font->name().find(' ') == std::string::npos);
        (void)bookmark->nonAsciiFontProperties();
    }
    return 0;
}
