/*
 * Covers hashing, appending to files, the all-zero UUID and the configure helper. The append tests
 * work in a temporary folder that the fixture creates before and deletes after each test, and they
 * read the file back to compare its bytes. Failures are caught by a fixture helper and examined as
 * error values, including the underlying system error. The remaining tests touch no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <OrvexSDKKit/extensions/Configure.h>
#include <OrvexSDKKit/extensions/DataExtensions.h>
#include <OrvexSDKKit/extensions/UUIDExtensions.h>
#include <OrvexSDKKit/platform/files/FileError.h>

namespace {

namespace fs = std::filesystem;

TEST(SHA1, GivesTheStandardDigests) {
    // The lengths exercise padding. The 56 byte text needs a second 64 byte block, because one
    // marker byte and eight length bytes bring it to 65. A million bytes fill exactly 15625
    // blocks, so the padding gets a block of its own.
    struct Case {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        // Text and data go through separate overloads and must agree on the same bytes.
        EXPECT_EQ(vx_sha1(c.input), c.digest);
        EXPECT_EQ(vx_sha1(platform::Data::fromString(c.input)), c.digest);
    }
    EXPECT_EQ(vx_sha1(platform::Data()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // The two bytes are the UTF-8 form of one accented letter, showing that text is hashed by its
    // bytes and not by its characters.
    EXPECT_EQ(vx_sha1("\xC3\xA9"), vx_sha1(platform::Data(std::vector<std::uint8_t>{0xC3, 0xA9})));
}

class Append : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("orvex-append-" + std::to_string(::getpid()));
    void SetUp() override {
        // Removes what an interrupted run with the same process id may have left; a folder that
        // does not exist is no error here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        // Binary mode keeps line endings and non-UTF-8 bytes as they are on disk.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Turns a thrown platform error into a return value so that one test can examine several
    // failures. Null means nothing was thrown; other exception types pass through and fail the
    // test.
    static platform::ErrorPtr errorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const platform::ErrorException& exception) {
            return exception.error();
        }
        return nullptr;
    }
};

TEST_F(Append, CreatesTheFileThenAddsBehindWhatIsThere) {
    auto file = folder / "log.txt";
    vx_append(platform::Data::fromString("first"), platform::URL::fileURL(file.string()));
    EXPECT_EQ(contents(file), "first");
    vx_append(platform::Data::fromString(" second"), platform::URL::fileURL(file.string()));
    EXPECT_EQ(contents(file), "first second");
    vx_append(platform::Data(), platform::URL::fileURL(file.string()));
    EXPECT_EQ(contents(file), "first second");
}

TEST_F(Append, FailuresRaiseTheFileError) {
    // The file may be missing but its folder may not: append creates no folders. The error names
    // the full path and wraps the system's ENOENT.
    auto missingFolder = errorOf(
        [&] { vx_append(platform::Data::fromString("x"), platform::URL::fileURL((folder / "no" / "file").string())); });
    ASSERT_TRUE(missingFolder);
    EXPECT_EQ(missingFolder->domain(), platform::cocoaErrorDomain);
    EXPECT_EQ(missingFolder->code(), platform::FileErrorCode::noSuchFile);
    EXPECT_EQ(missingFolder->stringValue(platform::filePathErrorKey), (folder / "no" / "file").string());
    ASSERT_TRUE(missingFolder->underlyingError());
    EXPECT_EQ(missingFolder->underlyingError()->domain(), platform::posixErrorDomain);
    EXPECT_EQ(missingFolder->underlyingError()->code(), ENOENT);

    auto directory = errorOf(
        [&] { vx_append(platform::Data::fromString("x"), platform::URL::fileURL(folder.string())); });
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->domain(), platform::cocoaErrorDomain);

    // A URL that is not a file URL is refused with a code of its own.
    auto web = errorOf(
        [] { vx_append(platform::Data::fromString("x"), *platform::URL::fromString("https://example.com/f")); });
    ASSERT_TRUE(web);
    EXPECT_EQ(web->code(), platform::FileErrorCode::writeUnsupportedScheme);
}

TEST_F(Append, TextIsEncodedFirstAndUnrepresentableTextTouchesNoFile) {
    auto file = folder / "text.txt";
    // The accented letter has no ASCII form. Since encoding comes before opening, the failure
    // leaves no empty file behind.
    auto error = errorOf([&] { vx_append("caf\u00E9", file.string(), platform::StringEncodings::ascii); });
    EXPECT_TRUE(platform::isError(error, VXString::AppendErrors::stringToData));
    EXPECT_EQ(error->localizedDescription(), "Failed to convert string to data using provided encoding");
    EXPECT_FALSE(fs::exists(file));

    // Each call encodes its own text and ignores what the file holds. The Latin-1 byte E9
    // therefore stays as it is when UTF-8 text is added behind it.
    vx_append("caf\u00E9", file.string(), platform::StringEncodings::isoLatin1);
    vx_append("!", file.string(), platform::StringEncodings::utf8);
    EXPECT_EQ(contents(file), "caf\xE9!");
}

TEST(UUIDExtensions, TheEmptyUUIDIsAllZero) {
    EXPECT_TRUE(vx_isEmpty(vx_emptyUUID()));
    EXPECT_EQ(vx_emptyUUID().uuidString(), "00000000-0000-0000-0000-000000000000");
    // The first, a middle and the last byte are set in turn, so a check that stops early or skips
    // an end would be caught.
    for (std::size_t i : {0u, 7u, 15u}) {
        platform::UUID::Bytes bytes{};
        bytes[i] = 1;
        EXPECT_FALSE(vx_isEmpty(platform::UUID(bytes))) << i;
    }
}

TEST(Configure, ConfiguresInPlaceAndHandsTheObjectBack) {
    auto object = std::make_shared<std::vector<int>>();
    // With a shared pointer the change is made to the caller's object and the same pointer comes
    // back. With a plain value, as below, the changed value is in the result.
    auto configured = vx_configure(object, [](auto& o) { o->push_back(7); });
    EXPECT_EQ(configured, object);
    EXPECT_EQ(*object, std::vector<int>{7});
    auto value = vx_configure(std::string("a"), [](std::string& s) { s += "b"; });
    EXPECT_EQ(value, "ab");
}

}  // namespace
