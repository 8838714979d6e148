/*
 * Covers the two ways of filling a Pasteboard: declaring types first and then setting content for
 * them, or writing finished items that carry their own types. Either way the content can be read
 * back by type or as items, and the change count tells readers that the pasteboard was refilled.
 */
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>

#include <gtest/gtest.h>

namespace {

using platform::Pasteboard;

void setText(platform::PasteboardItem& item, const std::string& text, const platform::PasteboardType& type) {
    item.setData(platform::Data::fromString(text), type);
}

// An absent type gives no value, which keeps it distinct from a type that holds empty text.
std::optional<std::string> textOf(const platform::PasteboardItem& item, const platform::PasteboardType& type) {
    auto data = item.dataForType(type);
    if (!data) return std::nullopt;
    return data->toString();
}

TEST(Pasteboard, DeclaringTypesEmptiesItAndOnlyDeclaredTypesTakeContent) {
    Pasteboard pasteboard("test");
    auto owner = std::make_shared<platform::Object>();
    // Later counts are compared with this one, so the test does not depend on where counting
    // starts.
    const auto before = pasteboard.changeCount();
    // A type listed twice is declared once, in its first place, and the call returns the new
    // change count.
    EXPECT_EQ(pasteboard.declareTypes({Pasteboard::stringType, Pasteboard::stringType, "custom"}, owner), before + 1);
    EXPECT_EQ(pasteboard.types(), (std::vector<platform::PasteboardType>{Pasteboard::stringType, "custom"}));
    EXPECT_EQ(pasteboard.owner(), owner);
    EXPECT_TRUE(pasteboard.setString("héllo", Pasteboard::stringType));
    // The type was not declared, so the text is turned away and the call says so.
    EXPECT_FALSE(pasteboard.setString("png?", Pasteboard::pngType));
    EXPECT_EQ(pasteboard.stringForType(Pasteboard::stringType), "héllo");
    EXPECT_EQ(pasteboard.stringForType("custom"), std::nullopt) << "declared, no content yet";
    // The answer follows the caller's order, not the declared one, and a declared type counts even
    // without content.
    EXPECT_EQ(pasteboard.availableTypeFromArray({Pasteboard::pngType, "custom", Pasteboard::stringType}), "custom");
    EXPECT_EQ(pasteboard.availableTypeFromArray({Pasteboard::pngType}), std::nullopt);
    pasteboard.declareTypes({Pasteboard::pngType}, nullptr);
    EXPECT_EQ(pasteboard.stringForType(Pasteboard::stringType), std::nullopt);
    // Two declarations make two changes; setting the string in between added none.
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
}

TEST(Pasteboard, TheGeneralAndDragPasteboardsAreShared) {
    EXPECT_EQ(Pasteboard::general(), Pasteboard::general());
    EXPECT_NE(Pasteboard::general(), Pasteboard::drag());
}

TEST(Pasteboard, ItemsKeepTheirOwnTypesAndTheFirstIsReadAsDeclared) {
    Pasteboard pasteboard("items");
    EXPECT_TRUE(pasteboard.pasteboardItems().empty());
    auto first = std::make_shared<platform::PasteboardItem>(), second = std::make_shared<platform::PasteboardItem>();
    setText(*first, "0;1", "com.example.row");
    setText(*first, "old", Pasteboard::stringType);
    // Setting a type again replaces its content but keeps its place among the types.
    setText(*first, "row 1", Pasteboard::stringType);
    setText(*second, "0;2", "com.example.row");
    const auto before = pasteboard.changeCount();
    // The null entry is skipped, and the whole write counts as one change however many items it
    // holds.
    EXPECT_EQ(pasteboard.writeObjects({first, nullptr, second}), before + 1);
    EXPECT_EQ(pasteboard.pasteboardItems(), (std::vector<platform::PasteboardItemPtr>{first, second}));
    EXPECT_EQ(first->types(), (std::vector<platform::PasteboardType>{"com.example.row", Pasteboard::stringType}));
    EXPECT_EQ(pasteboard.stringForType(Pasteboard::stringType), "row 1");
    // Reading by type from the pasteboard gives the first item's content, so the second item's
    // "0;2" is reached only through the item itself.
    EXPECT_EQ(pasteboard.stringForType("com.example.row"), "0;1");
    EXPECT_EQ(textOf(*second, Pasteboard::stringType), std::nullopt);
    pasteboard.clearContents();
    EXPECT_TRUE(pasteboard.pasteboardItems().empty());
}

TEST(Pasteboard, DeclaredContentReadsAsOneItem) {
    Pasteboard pasteboard("declared");
    pasteboard.declareTypes({Pasteboard::stringType, "custom"}, nullptr);
    pasteboard.setString("text", Pasteboard::stringType);
    const auto items = pasteboard.pasteboardItems();
    // Asserted because the next checks index the first item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->types(), std::vector<platform::PasteboardType>{Pasteboard::stringType})
        << "a type without content has nothing to offer";
    EXPECT_EQ(textOf(*items[0], Pasteboard::stringType), "text");
}

}  // namespace
