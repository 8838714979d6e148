/*
 * Exercises the string, concealed-string and PNG helpers on a pasteboard, both the fixture's own
 * named one and the shared general one. Each test writes through a helper and then reads back the
 * declared types as well as the value, because a write has to replace the whole type list rather
 * than add to it. Absent input (no string, no image) is covered too: it still declares a type, and
 * the tests fix what a reader then gets.
 */
#include <OrvexSDKKit/extensions/PasteboardExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::Pasteboard;
using platform::PasteboardType;

class Pasteboards : public ::testing::Test {
protected:
    // The concealed type name is static state. A test that renames it would otherwise change the
    // marker that later tests in the same process expect.
    void TearDown() override { VXNSPasteboardType::setVx_concealedPasteboardType("org.nspasteboard.ConcealedType"); }
    Pasteboard pasteboard{"test"};
};

TEST_F(Pasteboards, AStringReplacesEverythingElse) {
    // Two types are declared but only "custom" gets a value, so the pasteboard is in use and yet
    // offers no string. The write further down must remove both types.
    pasteboard.declareTypes({Pasteboard::pngType, "custom"}, nullptr);
    pasteboard.setString("old", "custom");
    EXPECT_FALSE(vx_hasString(pasteboard));
    EXPECT_EQ(vx_stringValue(pasteboard), std::nullopt);
    setVx_stringValue(pasteboard, "ssh root@host");
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{Pasteboard::stringType}));
    EXPECT_TRUE(vx_hasString(pasteboard));
    EXPECT_EQ(vx_stringValue(pasteboard), "ssh root@host");
    EXPECT_EQ(pasteboard.owner(), nullptr);
}

TEST_F(Pasteboards, NothingIsWrittenAsTheEmptyString) {
    // A missing value is stored as "", so afterwards a reader cannot tell it from an empty string
    // that was written on purpose.
    setVx_stringValue(pasteboard, std::nullopt);
    EXPECT_TRUE(vx_hasString(pasteboard));
    EXPECT_EQ(vx_stringValue(pasteboard), "");
}

TEST_F(Pasteboards, ASensitiveStringCarriesTheConcealedMarkerWithTheSameText) {
    vx_setSensitiveStringValue(pasteboard, "s3cret");
    EXPECT_EQ(pasteboard.types(),
              (std::vector<PasteboardType>{Pasteboard::stringType, "org.nspasteboard.ConcealedType"}));
    EXPECT_EQ(pasteboard.stringForType("org.nspasteboard.ConcealedType"), "s3cret");
    EXPECT_EQ(vx_stringValue(pasteboard), "s3cret");
    VXNSPasteboardType::setVx_concealedPasteboardType("com.example.secret");
    EXPECT_EQ(VXNSPasteboardType::vx_concealedPasteboardType(), "com.example.secret");
    // The marker name is looked up when the write happens, so the renamed type appears here and
    // the former one is gone. A missing value leaves "" under the marker.
    vx_setSensitiveStringValue(pasteboard, std::nullopt);
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{Pasteboard::stringType, "com.example.secret"}));
    EXPECT_EQ(pasteboard.stringForType("com.example.secret"), "");
    // A plain write after a sensitive one must drop the marker, or ordinary text would stay
    // flagged as concealed.
    setVx_stringValue(pasteboard, "plain");
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{Pasteboard::stringType}));
}

TEST_F(Pasteboards, TheGeneralPasteboardShortcuts) {
    vx_copyToPasteboard("one");
    EXPECT_EQ(VXString::vx_fromPasteboard(), "one");
    EXPECT_EQ(Pasteboard::general()->types().size(), 1u);
    // The flag adds a second type next to the string. Leaving it out and passing false both give
    // just one.
    vx_copyToPasteboard("two", true);
    EXPECT_EQ(VXString::vx_fromPasteboard(), "two");
    EXPECT_EQ(Pasteboard::general()->types().size(), 2u);
    vx_copyToPasteboard("three", false);
    EXPECT_EQ(Pasteboard::general()->types().size(), 1u);
    // After clearing, the read gives no value at all, unlike the "" that a written missing value
    // gives.
    Pasteboard::general()->clearContents();
    EXPECT_EQ(VXString::vx_fromPasteboard(), std::nullopt);
}

TEST_F(Pasteboards, PNGImagesRoundTrip) {
    // Width and height differ, so a round trip that swapped them would fail the size check.
    auto image = testkit::imageWith({testkit::solidBitmap(3, 2, testkit::red)});
    pasteboard.declareTypes({Pasteboard::stringType}, nullptr);
    setVx_pngImageValue(pasteboard, image);
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{Pasteboard::pngType}));
    EXPECT_EQ(pasteboard.dataForType(Pasteboard::pngType), vx_pngData(*image));
    auto read = vx_pngImageValue(pasteboard);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), (platform::Size{3, 2}));
    auto bitmap = std::dynamic_pointer_cast<platform::BitmapImageRep>(read->representations().at(0));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->colorAt(2, 1), testkit::red);
}

TEST_F(Pasteboards, WithoutPNGDataOnlyTheTypeIsDeclared) {
    // The type is declared even though there is nothing to store, so the type list alone does not
    // prove that PNG data can be read.
    setVx_pngImageValue(pasteboard, nullptr);
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{Pasteboard::pngType}));
    EXPECT_EQ(pasteboard.dataForType(Pasteboard::pngType), std::nullopt);
    EXPECT_EQ(vx_pngImageValue(pasteboard), nullptr);
    setVx_pngImageValue(pasteboard, std::make_shared<platform::Image>(platform::Size{4, 4}));
    EXPECT_EQ(pasteboard.dataForType(Pasteboard::pngType), std::nullopt) << "an image with nothing to encode";
    // Here data does exist under the PNG type but cannot be decoded, and the read gives null
    // rather than an empty image.
    pasteboard.setData(platform::Data::fromString("not an image"), Pasteboard::pngType);
    EXPECT_EQ(vx_pngImageValue(pasteboard), nullptr);
}

}  // namespace
