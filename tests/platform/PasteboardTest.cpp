#include <OrvexSDKKit/platform/ui/Pasteboard.h>

#include <gtest/gtest.h>

namespace {

using platform::Pasteboard;

TEST(Pasteboard, DeclaringTypesEmptiesItAndOnlyDeclaredTypesTakeContent) {
    Pasteboard pasteboard("test");
    auto owner = std::make_shared<platform::Object>();
    const auto before = pasteboard.changeCount();
    EXPECT_EQ(pasteboard.declareTypes({Pasteboard::stringType, Pasteboard::stringType, "custom"}, owner), before + 1);
    EXPECT_EQ(pasteboard.types(), (std::vector<platform::PasteboardType>{Pasteboard::stringType, "custom"}));
    EXPECT_EQ(pasteboard.owner(), owner);
    EXPECT_TRUE(pasteboard.setString("héllo", Pasteboard::stringType));
    EXPECT_FALSE(pasteboard.setString("png?", Pasteboard::pngType));
    EXPECT_EQ(pasteboard.stringForType(Pasteboard::stringType), "héllo");
    EXPECT_EQ(pasteboard.stringForType("custom"), std::nullopt) << "declared, no content yet";
    EXPECT_EQ(pasteboard.availableTypeFromArray({Pasteboard::pngType, "custom", Pasteboard::stringType}), "custom");
    EXPECT_EQ(pasteboard.availableTypeFromArray({Pasteboard::pngType}), std::nullopt);
    pasteboard.declareTypes({Pasteboard::pngType}, nullptr);
    EXPECT_EQ(pasteboard.stringForType(Pasteboard::stringType), std::nullopt);
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
}

TEST(Pasteboard, TheGeneralAndDragPasteboardsAreShared) {
    EXPECT_EQ(Pasteboard::general(), Pasteboard::general());
    EXPECT_NE(Pasteboard::general(), Pasteboard::drag());
}

}  // namespace
