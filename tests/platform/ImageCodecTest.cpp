#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ORVEX_TEST_HAS_LEAK_CHECK 1
#endif

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::BitmapImageRep;
using platform::Data;
using platform::Pixel;
using FileType = BitmapImageRep::FileType;

// A picture with distinct corners and a half-transparent pixel, so that a
// codec that flips, mirrors or mishandles alpha shows it.
platform::BitmapImageRepPtr corners() {
    return testkit::bitmapOf(4, 3, [](int x, int y) -> Pixel {
        if (x == 0 && y == 0) return testkit::red;
        if (x == 3 && y == 0) return testkit::green;
        if (x == 0 && y == 2) return testkit::blue;
        if (x == 1 && y == 1) return Pixel{200, 100, 50, 128};
        return testkit::transparent;
    });
}

void expectSamePixels(const BitmapImageRep& actual, const BitmapImageRep& expected) {
    ASSERT_EQ(actual.pixelsWide(), expected.pixelsWide());
    ASSERT_EQ(actual.pixelsHigh(), expected.pixelsHigh());
    for (int y = 0; y < expected.pixelsHigh(); ++y)
        for (int x = 0; x < expected.pixelsWide(); ++x)
            EXPECT_TRUE(testkit::near(actual.colorAt(x, y), expected.colorAt(x, y)))
                << "at " << x << "," << y << ": " << testing::PrintToString(actual.colorAt(x, y));
}

TEST(ImageCodec, PNGAndTIFFKeepEveryPixel) {
    auto original = corners();
    for (auto type : {FileType::png, FileType::tiff}) {
        auto bytes = original->representationUsingType(type);
        ASSERT_TRUE(bytes);
        auto decoded = BitmapImageRep::imageRepWithData(*bytes);
        ASSERT_TRUE(decoded) << (type == FileType::png ? "png" : "tiff");
        expectSamePixels(*decoded, *original);
    }
}

TEST(ImageCodec, TIFFRecordsTheSizeInPoints) {
    auto representation = testkit::solidBitmap(32, 32, testkit::blue);
    representation->setSize({16, 16});
    auto decoded = BitmapImageRep::imageRepWithData(*representation->TIFFRepresentation());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelsWide(), 32);
    EXPECT_NEAR(decoded->size().width, 16, 1e-6);
    EXPECT_NEAR(decoded->size().height, 16, 1e-6);
}

std::vector<std::uint8_t> fixtureJPEG() {
    const char* sources = std::getenv("ORVEX_TEST_SOURCE_DIR");
    EXPECT_TRUE(sources) << "run through ctest, or set ORVEX_TEST_SOURCE_DIR to the tests folder";
    if (!sources) return {};
    std::string path = std::string(sources) + "/platform/fixtures/red-blue-16x8.jpg";
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_TRUE(file) << path;
    if (!file) return {};
    std::vector<std::uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

TEST(ImageCodec, DecodesJPEG) {
    auto decoded = BitmapImageRep::imageRepWithData(Data(fixtureJPEG()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelsWide(), 16);
    EXPECT_EQ(decoded->pixelsHigh(), 8);
    EXPECT_TRUE(testkit::near(decoded->colorAt(2, 4), testkit::red, 8));
    EXPECT_TRUE(testkit::near(decoded->colorAt(13, 4), testkit::blue, 8));
}

TEST(ImageCodec, JPEGFailingAfterItsScanLeaksNothing) {
    // A second frame header after the scan: the library fails at its end,
    // when the rows are already being decoded.
    auto bytes = fixtureJPEG();
    ASSERT_GT(bytes.size(), 4u);
    std::size_t frame = 2;
    while (frame + 4 < bytes.size() && !(bytes[frame] == 0xFF && bytes[frame + 1] == 0xC0))
        frame += 2 + (std::size_t{bytes[frame + 2]} << 8 | bytes[frame + 3]);
    ASSERT_LT(frame + 4, bytes.size());
    std::size_t frameLength = 2 + (std::size_t{bytes[frame + 2]} << 8 | bytes[frame + 3]);
    ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);
    ASSERT_EQ(bytes.back(), 0xD9);
    bytes.insert(bytes.end() - 2, bytes.begin() + static_cast<std::ptrdiff_t>(frame),
                 bytes.begin() + static_cast<std::ptrdiff_t>(frame + frameLength));
    EXPECT_FALSE(BitmapImageRep::imageRepWithData(Data(bytes)));
#if ORVEX_TEST_HAS_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST(ImageCodec, RefusesBytesThatAreNoImage) {
    auto png = *corners()->representationUsingType(FileType::png);
    Data truncated(png.data(), png.size() / 2);
    Data tiffHeaderOnly = Data::fromString(std::string("II*\0\x08\0\0\0", 8));
    for (const Data& data : {Data(), Data::fromString("not an image at all"), truncated, tiffHeaderOnly,
                             Data::fromString("\xff\xd8\xff\xe0 broken jpeg")})
        EXPECT_FALSE(BitmapImageRep::imageRepWithData(data));
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST(ImageCodec, RefusesPNGThatDeclaresMorePixelsThanTheLimit) {
    // A well-formed header (correct checksum) claiming 60000 x 60000 pixels.
    auto bytes = corners()->representationUsingType(FileType::png)->bytes();
    putBigEndian(bytes, 16, 60000);
    putBigEndian(bytes, 20, 60000);
    putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
    EXPECT_FALSE(BitmapImageRep::imageRepWithData(Data(bytes)));
}

TEST(ImageCodec, RefusesTIFFThatDeclaresMorePixelsThanTheLimit) {
    // A one-strip grey TIFF whose tags claim 60000 x 60000 pixels.
    std::vector<std::uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16 = [&](std::uint16_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
    auto put32 = [&](std::uint32_t v) {
        put16(std::uint16_t(v));
        put16(std::uint16_t(v >> 16));
    };
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        put16(tag);
        put16(type);
        put32(1);
        put32(value);
    };
    put16(8);
    entry(256, 4, 60000);  // width
    entry(257, 4, 60000);  // height
    entry(258, 3, 8);      // bits per sample
    entry(259, 3, 1);      // no compression
    entry(262, 3, 1);      // black is zero
    entry(273, 4, 122);    // strip offset
    entry(278, 4, 60000);  // rows per strip
    entry(279, 4, 16);     // strip byte count
    put32(0);
    bytes.resize(bytes.size() + 16, 0x80);
    EXPECT_FALSE(BitmapImageRep::imageRepWithData(Data(bytes)));
}

TEST(Bitmap, RefusesEmptyAndOversizedBitmaps) {
    EXPECT_FALSE(platform::Bitmap::create(0, 10));
    EXPECT_FALSE(platform::Bitmap::create(10, -1));
    EXPECT_FALSE(platform::Bitmap::create(platform::Bitmap::maximumSide + 1, 1));
    EXPECT_FALSE(platform::Bitmap::create(10000, 10000));
    auto bitmap = platform::Bitmap::create(3, 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bytesPerRow(), 12);
    EXPECT_EQ(bitmap->pixelAt(2, 1), testkit::transparent);
}

}  // namespace

namespace {

TEST(ImageCodec, TIFFColourAboveItsAssociatedAlphaIsCutToTheAlpha) {
    // Associated alpha in the file, colour samples above it: no premultiplied
    // pixel holds that, and drawing one would brighten what lies beneath.
    auto bitmap = platform::Bitmap::create(2, 1);
    ASSERT_TRUE(bitmap);
    bitmap->words()[0] = 0x40ff8020;  // alpha 0x40, red and green above it
    bitmap->words()[1] = 0x00102030;  // fully transparent, yet coloured
    const BitmapImageRep written(bitmap);
    const auto tiff = written.TIFFRepresentation();
    ASSERT_TRUE(tiff);
    const auto decoded = BitmapImageRep::imageRepWithData(*tiff);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->bitmap()->words()[0], 0x40404020u);
    EXPECT_EQ(decoded->bitmap()->words()[1], 0x00000000u);
}

}  // namespace
