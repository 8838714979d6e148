/*
 * Checks an entry that pairs Base64 image data with a pixel width. The first group covers its XML
 * form: writing, tolerant reading of several layouts, and refusal of malformed sizes and
 * documents. The second covers the way from an image to entries at a fixed set of widths and back
 * to an image, where entries that cannot be decoded are left out. The last test calls from a
 * second thread, which needs the main run loop to be turning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/extensions/VXOrvexCustomImage.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/gtest/MockLogger.h>

namespace {

using platform::BitmapImageRep;
using platform::Image;
using platform::Pixel;
using platform::Size;
using testing::_;

std::vector<std::int64_t> widthsOf(const std::vector<VXOrvexCustomImagePtr>& entries) {
    std::vector<std::int64_t> widths;
    for (const auto& entry : entries) widths.push_back(entry->size());
    return widths;
}

// Goes back from Base64 to a bitmap, so tests compare pixels and not encoded bytes.
platform::BitmapImageRepPtr decoded(const VXOrvexCustomImagePtr& entry) {
    return vx_bitmapImageRepWithBase64String(entry->data());
}

// A vector page that draws nothing; the tests need its size and its kind alone.
std::shared_ptr<platform::PDFImageRep> page(double width, double height) {
    return std::make_shared<platform::PDFImageRep>(platform::Rect(0, 0, width, height),
                                                   [](platform::GraphicsContext&) {});
}

TEST(CustomImageXML, WritesTheDocumentAndReadsItBack) {
    VXOrvexCustomImage entry("AAAA", 32);
    auto xml = entry.xmlRepresentation();
    EXPECT_EQ(xml, R"(<?xml version="1.0" encoding="utf-8"?><OrvexCustomImage ImageData="AAAA" Size="32"/>)");
    auto back = VXOrvexCustomImage::customImageFrom(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data(), "AAAA");
    EXPECT_EQ(back->size(), 32);

    // A parser turns a raw line break or tab inside an attribute into a space, so the writer has
    // to use character references for them, just as it must escape the quote, "<" and "&". A
    // negative size is kept too.
    VXOrvexCustomImage awkward("a\"<&\n\tb", -5);
    auto again = VXOrvexCustomImage::customImageFrom(awkward.xmlRepresentation());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), awkward.data());
    EXPECT_EQ(again->size(), -5);
}

TEST(CustomImageXML, ReadsTheVariantsAndRefusesMalformedSizes) {
    // Rows that give just `true` expect "AAAA" and 32. The size must be an optional sign and
    // digits within 64 bits: 9223372036854775807 is read, one more is refused, and so are spaces
    // or a unit. Data made of spaces alone is refused, while line breaks alone are accepted.
    struct Case {
        const char* xml;
        bool read;
        std::string data = "AAAA";
        std::int64_t size = 32;
    } cases[] = {
        {R"(<OrvexCustomImage ImageData="AAAA" Size="+32"/>)", true},
        {R"(<OrvexCustomImage ImageData="AAAA" Size="-5"/>)", true, "AAAA", -5},
        {R"(<Anything Size="32" ImageData="AAAA"></Anything>)", true},
        {R"(<x><ImageData>AAAA</ImageData><Size>32</Size></x>)", true},
        {R"(<x ImageData="AAAA"><ImageData>BBBB</ImageData><Size>32</Size></x>)", true},
        {R"(<x ImageData="AAAA" Size="32"><Size>64</Size></x>)", true},
        {R"(<x Size="32"><ImageData>AA<![CDATA[AA]]></ImageData></x>)", true},
        {"<x Size=\"32\"><ImageData>\n  AAAA\n  BBBB\n</ImageData></x>", true, "\n  AAAA\n  BBBB\n"},
        {"<x Size=\"32\" ImageData=\"&#10;&#10;\"/>", true, "\n\n"},
        {R"(<x ImageData="AAAA" Size="9223372036854775807"/>)", true, "AAAA", INT64_MAX},
        {R"(<x ImageData="AAAA" Size="-9223372036854775808"/>)", true, "AAAA", INT64_MIN},
        {R"(<x ImageData="AAAA" Size="9223372036854775808"/>)", false},
        {R"(<x ImageData="AAAA" Size=" 32"/>)", false},
        {R"(<x ImageData="AAAA" Size="32px"/>)", false},
        {R"(<x ImageData="AAAA" Size=""/>)", false},
        {R"(<x ImageData="AAAA" Size="+"/>)", false},
        {R"(<x ImageData="AAAA"/>)", false},
        {R"(<x ImageData="AAAA"><Size> 32 </Size></x>)", false},
        {R"(<x ImageData="AAAA"><y><Size>32</Size></y></x>)", false},
        {R"(<x ImageData="   " Size="32"/>)", false},
        {R"(<x Size="32"/>)", false},
        {R"(<x ImageData="AAAA" Size="32">)", false},
        {"", false},
        {"not xml", false},
    };
    // The root's name does not matter. An attribute wins over a child element of the same name, so
    // "AAAA" beats "BBBB" and 32 beats 64, and a Size nested one level deeper is not found.
    for (const auto& c : cases) {
        auto entry = VXOrvexCustomImage::customImageFrom(c.xml);
        ASSERT_EQ(bool(entry), c.read) << c.xml;
        // Refused rows have no entry to look into.
        if (!entry) continue;
        EXPECT_EQ(entry->data(), c.data) << c.xml;
        EXPECT_EQ(entry->size(), c.size) << c.xml;
    }
}

TEST(CustomImageXML, LoadsNoExternalEntityAndExpandsNoDTD) {
    const char* xml = R"(<?xml version="1.0"?>
<!DOCTYPE x [ <!ENTITY secret SYSTEM "file:///etc/hostname"> <!ENTITY word "QUFB"> ]>
<x Size="8"><ImageData>&word;&secret;</ImageData></x>)";
    auto entry = VXOrvexCustomImage::customImageFrom(xml);
    ASSERT_TRUE(entry);
    // Both references stay as literal text, so neither the file's content nor the declared
    // replacement gets into the data.
    EXPECT_EQ(entry->data(), "&word;&secret;");
}

TEST(CustomImageXML, RefusesDocumentsThatAreNotWellFormed) {
    // The last document differs from the one in the test above: its entity has no declaration,
    // which makes the whole document malformed, whereas declared entities are kept as text.
    const char* documents[] = {
        R"(<x ImageData="AAAA" Size="32"/><y/>)",
        R"(<x ImageData="AAAA" Size="32"/>trailing text)",
        R"(<x ImageData="AAAA" Size="32" Size="64"/>)",
        R"(<x ImageData="AA<AA" Size="32"/>)",
        R"(<x Size="32"><ImageData>AAAA&undeclared;</ImageData></x>)",
    };
    for (const char* xml : documents) EXPECT_FALSE(VXOrvexCustomImage::customImageFrom(xml)) << xml;
}

TEST(CustomImageXML, DeeplyNestedImageDataEndsCleanly) {
    // 50,000 levels inside the image data: the text below it is collected
    // without recursion, or the parser's own nesting limit refuses it.
    std::string xml = R"(<x Size="32"><ImageData>)";
    // As many closing tags follow below, so a refusal comes from the depth and not from unbalanced
    // tags.
    for (int level = 0; level < 50000; ++level) xml += "<a>";
    xml += "AAAA";
    for (int level = 0; level < 50000; ++level) xml += "</a>";
    xml += "</ImageData></x>";
    EXPECT_FALSE(VXOrvexCustomImage::customImageFrom(xml));
    // Nesting a document may well hold still gives its whole text.
    auto nested = VXOrvexCustomImage::customImageFrom(R"(<x Size="32"><ImageData>A<a>A<b>A</b></a>A</ImageData></x>)");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->data(), "AAAA");
}

TEST(CustomImages, NormalisesToTheEntryWidths) {
    // An entry is made for each of the widths 16, 32, 48, 64 and 96 that the widest bitmap
    // reaches. A widest bitmap of 40 gives 16 and 32 but not 48. If nothing reaches 16, there is
    // still one entry of 16.
    struct Case {
        const char* name;
        std::vector<int> bitmapWidths;
        std::vector<std::int64_t> entries;
    } cases[] = {
        {"one large bitmap", {512}, {16, 32, 48, 64, 96}},
        {"exact 16 and 32", {16, 32}, {16, 32}},
        {"only a small bitmap", {10}, {16}},
        {"20 and 40", {20, 40}, {16, 32}},
        {"below 16 only, widest taken", {8, 12, 0}, {16}},
    };
    for (const auto& c : cases) {
        auto image = std::make_shared<Image>();
        // The zero in the last row adds no bitmap.
        for (int width : c.bitmapWidths)
            if (width > 0) image->addRepresentation(testkit::solidBitmap(width, width, testkit::red));
        EXPECT_EQ(widthsOf(VXOrvexCustomImage::customImagesWith(*image)), c.entries) << c.name;
    }
}

TEST(CustomImages, ExactBitmapsKeepTheirPixelsAndLargerOnesAreScaled) {
    auto pattern = testkit::bitmapOf(16, 24, [](int x, int y) { return (x + y) % 2 ? testkit::red : testkit::blue; });
    // Two bitmaps of equal width but different colour reveal which one is used for scaling.
    auto first48 = testkit::solidBitmap(48, 48, testkit::green), second48 = testkit::solidBitmap(48, 48, testkit::blue);
    // Width 16 has an exact match and 32 does not, so the second entry is scaled down from a
    // 48-pixel bitmap.
    auto entries = VXOrvexCustomImage::customImagesWith(*testkit::imageWith({pattern, first48, second48}));
    ASSERT_EQ(widthsOf(entries), (std::vector<std::int64_t>{16, 32, 48}));

    auto sixteen = decoded(entries[0]);
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->pixelsHigh(), 24) << "picked unchanged: only the width is compared";
    EXPECT_EQ(sixteen->colorAt(0, 0), testkit::blue);
    EXPECT_EQ(sixteen->colorAt(1, 0), testkit::red);

    auto thirtyTwo = decoded(entries[1]);
    ASSERT_TRUE(thirtyTwo);
    EXPECT_EQ(thirtyTwo->pixelsWide(), 32);
    EXPECT_EQ(thirtyTwo->pixelsHigh(), 32);
    EXPECT_TRUE(testkit::near(thirtyTwo->colorAt(16, 16), testkit::green)) << "the first of two equal widths";
}

TEST(CustomImages, ImagesWithoutBitmapsGiveOneGeneratedEntryOnlyWhenAsked) {
    testkit::MainScreen retina(2);
    auto pdf = std::make_shared<Image>(Size{20, 10});
    pdf->addRepresentation(page(20, 10));
    EXPECT_TRUE(VXOrvexCustomImage::customImagesWith(*pdf, false).empty());
    // The longer side becomes 16 points, which is 32 pixels at scale 2. The 20 by 10 page keeps
    // its proportions, so the height is 32 × 10 / 20 = 16.
    auto generated = VXOrvexCustomImage::customImagesWith(*pdf, true);
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_EQ(generated[0]->size(), 32) << "16 points on the longer side at scale 2";
    EXPECT_EQ(decoded(generated[0])->pixelsHigh(), 16);

    Image blank(Size{32, 32});
    EXPECT_TRUE(VXOrvexCustomImage::customImagesWith(blank, false).empty());
    // Leaving out the second argument also generates an entry. An image with no representations
    // gives a transparent one.
    auto blankEntries = VXOrvexCustomImage::customImagesWith(blank);
    ASSERT_EQ(blankEntries.size(), 1u);
    EXPECT_EQ(decoded(blankEntries[0])->colorAt(5, 5), testkit::transparent);
    EXPECT_EQ(pdf->representations().size(), 1u) << "the given image is not changed";
}

TEST(CustomImages, ConformanceNeedsSquareRepresentationsAndAVectorOrLargeBitmap) {
    // Two conditions must hold together: no representation may be oblong, and at least one must be
    // a vector or a bitmap of 16 pixels or more. A 15-pixel bitmap fails alone but does no harm
    // beside a 32-pixel one, while a 32 by 16 bitmap spoils an otherwise good image.
    struct Case {
        const char* name;
        std::vector<platform::ImageRepPtr> representations;
        bool conforms;
    } cases[] = {
        {"16-pixel square bitmap", {testkit::solidBitmap(16, 16, testkit::red)}, true},
        {"15-pixel square bitmap alone", {testkit::solidBitmap(15, 15, testkit::red)}, false},
        {"15 and 32", {testkit::solidBitmap(15, 15, testkit::red), testkit::solidBitmap(32, 32, testkit::red)}, true},
        {"square page", {page(20, 20)}, true},
        {"oblong page", {page(20, 10)}, false},
        {"one oblong bitmap",
         {testkit::solidBitmap(32, 32, testkit::red), testkit::solidBitmap(32, 16, testkit::red)},
         false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        Image image;
        for (const auto& representation : c.representations) image.addRepresentation(representation);
        EXPECT_EQ(VXOrvexCustomImage::isConformingImage(image), c.conforms) << c.name;
    }
}

TEST(CustomImages, BuildingAnImageDecodesEntriesAndWarnsAboutBadOnes) {
    auto good = VXOrvexCustomImage::withBitmapImageRepresentation(*testkit::solidBitmap(32, 32, testkit::red));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), 32);
    // A strict mock turns an unexpected log call into a failure, so neither the good entry nor the
    // empty list at the end may log anything else.
    auto logger = std::make_shared<testing::StrictMock<testkit::MockLogger>>();
    EXPECT_CALL(*logger, logWithMessage("Decoding custom image failed.", VXLogLevel::warning, VXLogCategory::resource(),
                                        "Failed to create NSBitmapImageRep from image data"))
        .Times(2);
    // The reader accepts a lone line break as data, so it is left to the decoding step to reject
    // it.
    auto lineBreaks = VXOrvexCustomImage::customImageFrom(R"(<x Size="16" ImageData="&#10;"/>)");
    ASSERT_TRUE(lineBreaks);
    auto image = VXOrvexCustomImage::nsImage({std::make_shared<VXOrvexCustomImage>("", 16),
                                              std::make_shared<VXOrvexCustomImage>("bm90IGFuIGltYWdl", 16), good,
                                              lineBreaks},
                                             logger);
    ASSERT_TRUE(image);
    // Three of the four entries give no representation, yet two warnings are expected above, so
    // one of them is skipped silently.
    ASSERT_EQ(image->representations().size(), 1u);
    EXPECT_EQ(image->representations()[0]->size(), (Size{32, 32}));
    EXPECT_TRUE(VXOrvexCustomImage::nsImage({}, logger)->representations().empty());
}

TEST(CustomImages, EntriesRoundTripThroughXMLAndBackIntoAnImage) {
    // One half is opaque and the other translucent, so a lost alpha channel would show. At exactly
    // 16 pixels wide the bitmap is taken without scaling, which keeps the edge at x = 8 sharp.
    auto source = testkit::bitmapOf(16, 16, [](int x, int) { return x < 8 ? testkit::red : Pixel{0, 0, 255, 128}; });
    auto entries = VXOrvexCustomImage::customImagesWith(*testkit::imageWith({source}));
    ASSERT_EQ(entries.size(), 1u);
    auto read = VXOrvexCustomImage::customImageFrom(entries[0]->xmlRepresentation());
    ASSERT_TRUE(read);
    auto image = VXOrvexCustomImage::nsImage({read}, std::make_shared<testkit::MockLogger>());
    ASSERT_EQ(image->representations().size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<BitmapImageRep>(image->representations()[0]);
    EXPECT_EQ(bitmap->colorAt(2, 2), testkit::red);
    // The translucent half is compared with a tolerance, since its channels may be rounded on the
    // way.
    EXPECT_TRUE(testkit::near(bitmap->colorAt(12, 2), Pixel{0, 0, 255, 128}));
}

TEST(CustomImages, CallsFromAnotherThreadRunOnTheMainThread) {
    auto& main = platform::RunLoop::main();
    auto image = testkit::imageWith({testkit::solidBitmap(64, 64, testkit::red)});
    // Atomic because one thread sets it while the other polls it. The entries need no such
    // protection: they are read after the join.
    std::atomic<bool> done = false;
    std::vector<VXOrvexCustomImagePtr> entries;
    std::thread caller([&] {
        entries = VXOrvexCustomImage::customImagesWith(*image);
        done = true;
    });
    // The main thread has to run its loop here before joining. Joining first would block it, and
    // the other thread's call, which waits for the main thread, could never finish.
    EXPECT_TRUE(main.runUntil([&] { return done.load(); }, 30));
    caller.join();
    // 96 is missing because the bitmap is 64 pixels wide.
    EXPECT_EQ(widthsOf(entries), (std::vector<std::int64_t>{16, 32, 48, 64}));
}

}  // namespace
