/*
 * Checks parsing, building and extending URLs. Parsing gives an optional that is empty for text
 * that is not a valid URL, so callers have to test it before use. Components come back
 * percent-decoded, while the absolute string keeps the encoded form.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/values/URL.h>

namespace {

using platform::URL;

TEST(URL, ParsesComponents) {
    auto url = URL::fromString("https://user:pw@example.com:8443/a%20b/c.txt?x=1&y&x=%41#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "pw");
    EXPECT_EQ(url->host(), "example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/a b/c.txt");
    EXPECT_EQ(url->lastPathComponent(), "c.txt");
    EXPECT_EQ(url->pathExtension(), "txt");
    EXPECT_EQ(url->fragment(), "top");
    auto items = url->queryItems();
    ASSERT_EQ(items.size(), 3u);
    // A name without an equals sign has no value at all, as opposed to an empty one. Items keep
    // their order and duplicates: "x" appears twice, and its second value %41 is decoded to "A".
    EXPECT_EQ(items[1].first, "y");
    EXPECT_FALSE(items[1].second);
    EXPECT_EQ(items[2].second, "A");
}

TEST(URL, RefusesTextThatIsNoURL) {
    for (const char* text : {"", "has space", "http://host:99999/", "http://host:x/", "http://[::1/"})
        EXPECT_FALSE(URL::fromString(text)) << text;
}

// A port is 16 bits: the largest is kept, one more is no port at all rather
// than a different one.
TEST(URL, PortsUpToTheSixteenBitLimit) {
    // Leading zeros do not count towards the limit, so 0065535 is still 65535.
    for (const char* text : {"http://host:65535/", "http://[::1]:65535/", "http://host:0065535/"}) {
        auto url = URL::fromString(text);
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->port(), 65535) << text;
    }
    // 4294967297 is 2^32 + 1. Arithmetic that wrapped at 32 bits would take it for port 1, so the
    // range has to hold while the digits are read.
    for (const char* text : {"http://host:65536/", "http://[::1]:65536/", "http://host:4294967297/"})
        EXPECT_FALSE(URL::fromString(text)) << text;
}

TEST(URL, FileURLs) {
    auto file = URL::fileURL("/tmp/a b.txt");
    EXPECT_TRUE(file.isFileURL());
    EXPECT_EQ(file.absoluteString(), "file:///tmp/a%20b.txt");
    EXPECT_EQ(file.path(), "/tmp/a b.txt");
    auto folder = URL::fileURL("/tmp/dir", true);
    EXPECT_TRUE(folder.hasDirectoryPath());
    EXPECT_EQ(folder.path(), "/tmp/dir");
    // The directory flag does not show in the path, and appending puts exactly one slash between
    // the parts.
    EXPECT_EQ(folder.appendingPathComponent("x y")->path(), "/tmp/dir/x y");
}

TEST(URL, AppendingAComponentThatSpoilsTheURLGivesNothing) {
    // With no host, appending "a:b" yields no valid URL, so the result is empty. With a host, a
    // colon in the path is harmless, and the component goes in before the query.
    auto web = *URL::fromString("http://");
    EXPECT_FALSE(web.appendingPathComponent("a:b"));
    EXPECT_EQ(URL::fromString("http://host/a?q=1")->appendingPathComponent("b:c")->absoluteString(),
              "http://host/a/b:c?q=1");
}

}  // namespace
