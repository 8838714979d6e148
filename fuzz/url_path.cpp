// URLs, query texts and paths. A URL's text reads to the same URL; percent
// encoding is undone by decoding; path edits keep their promises.
#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/values/URL.h>

#include <support/FuzzCheck.h>
#include <support/SplitInput.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The first zero byte ends the component and the rest is the text: "x", zero, "/a/b" gives
    // component "x" and text "/a/b". Without a zero byte the whole input is text and the component
    // is "a"; a leading zero byte gives an empty component instead.
    const auto [parts, text] = fuzz::splitArguments(fuzz::text(bytes, size), 1);
    const std::string component = parts.empty() ? std::string("a") : parts.front();
    if (auto url = platform::URL::fromString(text)) {
        const auto again = platform::URL::fromString(url->absoluteString());
        FUZZ_CHECK(again && *again == *url);
        (void)url->path();
        (void)url->queryItems();
        (void)url->lastPathComponent();
        (void)url->pathExtension();
        (void)url->appendingPathComponent(component);
    }
    FUZZ_CHECK(platform::URL::percentDecode(platform::URL::percentEncode(text, "/")) == text);
    (void)vx_urlQueryItems(text);

    const auto components = vx_pathComponents(text);
    (void)vx_lastPathComponent(text);
    (void)vx_deletingLastPathComponent(text);
    (void)vx_pathExtension(text);
    (void)vx_deletingPathExtension(text);
    (void)vx_appendingPathExtension(text, component);
    const std::string joined = vx_appendingPathComponent(text, component);
    // The promise is checked only for a single, non-empty component added to a non-empty path. A
    // component such as "b/c" spans two levels, so it could not come back whole as the last one.
    if (!component.empty() && component.find('/') == std::string::npos && !text.empty()) {
        FUZZ_CHECK(vx_lastPathComponent(joined) == component);
    }
    (void)components;
    return 0;
}
