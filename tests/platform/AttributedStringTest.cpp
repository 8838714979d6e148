/*
 * Lays fonts and colours over overlapping ranges of one string and checks where the runs split and
 * when they join again.
 */
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>

#include <gtest/gtest.h>

namespace {

using platform::AttributedString;
using platform::Range;
using platform::TextAttributes;

TEST(AttributedString, AttributesLayOverRunsThatSplitAndMergeAgain) {
    AttributedString text("a😀bcd");  // six UTF-16 units
    ASSERT_EQ(text.length(), 6);
    const auto font = platform::Font::systemFont(11);
    text.addAttributes({font, nullptr, {}}, {1, 3});
    // The range {3, 10} is cut at the end of the text. With {1, 3} before it, the runs are unit 0,
    // units 1 to 2, unit 3 with both attributes, and units 4 to 5.
    text.addAttributes({nullptr, platform::Color::red(), {}}, {3, 10});
    ASSERT_EQ(text.runs().size(), 4u);
    Range effective;
    auto at = text.attributesAtIndex(3, &effective);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->font, font);
    EXPECT_EQ(at->foregroundColor, platform::Color::red());
    EXPECT_EQ(effective, (Range{3, 1}));
    EXPECT_EQ(text.attributesAtIndex(5, &effective)->font, nullptr);
    EXPECT_EQ(effective, (Range{4, 2}));
    EXPECT_FALSE(text.attributesAtIndex(6));
    text.addAttributes({platform::Font::systemFont(11), platform::Color::red(), {}}, {0, 6});
    EXPECT_EQ(text.runs().size(), 1u) << "equal fonts and colours make one run";
}

}  // namespace
