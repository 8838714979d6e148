/*
 * Checks line breaking and the rectangles drawn behind ranges of text, using a font whose fixed
 * character size makes each coordinate easy to work out by hand. Text is first split into lines at
 * the available width and at line feeds. A layout manager then turns a character range into one
 * rectangle for each line it touches, offset by the container's padding. Ranges are in UTF-16
 * units, as in the text views.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/text/LayoutManager.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace {

using platform::Range;
using platform::Rect;

// 10-point text: every character 6 wide, every line 12 tall.
struct Layout {
    std::shared_ptr<platform::LayoutManager> manager = std::make_shared<platform::LayoutManager>();
    std::shared_ptr<platform::TextContainer> container;

    Layout(const std::string& text, double width) {
        container = std::make_shared<platform::TextContainer>(platform::Size{width, 1000});
        manager->setText(text, platform::Font::systemFont(10));
        manager->addTextContainer(container);
    }
    // The default for the second range is "nothing selected", which gives rectangles that hug the
    // characters. Passing the selected range as well makes them run on to the line's end.
    std::vector<Rect> rects(Range range, Range selected = {platform::notFound, 0}) const {
        return manager->rectArrayForCharacterRange(range, selected, *container);
    }
};

TEST(TextLayout, LinesWrapAndBreakAtLineFeeds) {
    auto lines = platform::layOutLines("abcdefg\nhi", *platform::Font::systemFont(10), 30);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].characters, (Range{0, 5}));
    EXPECT_EQ(lines[1].characters, (Range{5, 2}));
    // Line two holds units 5 and 6, and the line feed at 7 is counted apart from its characters.
    // That is why the next line starts at 8.
    EXPECT_EQ(lines[1].lineBreakLength, 1);
    EXPECT_EQ(lines[2].characters, (Range{8, 2}));
    EXPECT_EQ(lines[2].top, 24);
    EXPECT_EQ(platform::boundingRectWithSize("abcdefg\nhi", *platform::Font::systemFont(10), {30, 100}),
              (Rect{0, 0, 30, 36}));
}

TEST(TextLayout, RectanglesCoverTheCharactersLineByLine) {
    Layout layout("abcdefg\nhi", 40);  // 30 points of line between the 5-point paddings
    EXPECT_EQ(layout.rects({1, 2}), (std::vector<Rect>{{11, 0, 12, 12}}));
    // Units 3 to 8 touch three lines. The first rectangle starts at 5 + 3 * 6 = 23 and is two
    // characters, or 12 points, wide.
    EXPECT_EQ(layout.rects({3, 6}), (std::vector<Rect>{{23, 0, 12, 12}, {5, 12, 12, 12}, {5, 24, 6, 12}}));
    EXPECT_EQ(layout.rects({3, 6}, {3, 6}), (std::vector<Rect>{{23, 0, 12, 12}, {5, 12, 30, 12}, {5, 24, 6, 12}}))
        << "a selection reaches the end of every line but its last";
    EXPECT_EQ(layout.rects({5, 0}), (std::vector<Rect>{{35, 0, 0, 12}})) << "an insertion point at a wrap";
    // The text is ten units long, so a range starting at 11 covers nothing and gives no
    // rectangles.
    EXPECT_TRUE(layout.rects({11, 1}).empty());
    EXPECT_TRUE(
        layout.manager->rectArrayForCharacterRange({0, 1}, {platform::notFound, 0}, platform::TextContainer{}).empty());
}

TEST(TextLayout, RangesCountUTF16UnitsAndACharacterIsNeverSplit) {
    Layout layout("a😀b", 1000);
    EXPECT_EQ(layout.rects({1, 2}), (std::vector<Rect>{{11, 0, 6, 12}}));
    EXPECT_EQ(layout.rects({2, 1}), (std::vector<Rect>{{11, 0, 6, 12}})) << "half a surrogate pair covers the emoji";
    EXPECT_EQ(layout.rects({3, 1}), (std::vector<Rect>{{17, 0, 6, 12}}));
}

}  // namespace
