/*
 * Tests a label that wraps its text inside a scroll view, grows in height with the text and shows
 * a vertical scroller once it is taller than the view. Expected heights are computed from fixed
 * font metrics as a number of lines. The last test takes the scroll view away and checks that the
 * label still answers calls.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXScrollableLabel.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

using namespace platform;

namespace {

// With fixed metrics a 13-point character is 7.8 points wide and a line
// 15.6 points tall; the label's text area is 4 points narrower than it.
constexpr double line = 15.6;

// Each word takes five characters with its trailing space, so ten words make 50.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    return text;
}

}  // namespace

TEST(ScrollableLabel, StartsAsAPlainLabel) {
    auto label = create<VXScrollableLabel>(Rect{0, 0, 200, 100});
    EXPECT_EQ(label->stringValue(), "Label");
    ASSERT_TRUE(label->font());
    EXPECT_TRUE(label->font()->isEqual(*Font::systemFont(Font::systemFontSize())));
    EXPECT_TRUE(colorsEqual(label->textColor(), Color::label()));
    EXPECT_TRUE(colorsEqual(label->backgroundColor(), Color::textBackground()));
    EXPECT_FALSE(label->drawsBackground());
    EXPECT_TRUE(label->isEnabled());
    auto field = label->textField();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->isEditable());
    EXPECT_TRUE(field->cell()->wraps());
    // The field takes the full width but only the height of one line, not the 100 points of the
    // view. That leaves nothing to scroll.
    EXPECT_EQ(field->frame(), (Rect{0, 0, 200, line}));
    auto scrollView = label->scrollView();
    ASSERT_TRUE(scrollView);
    EXPECT_EQ(scrollView->superview(), label);
    EXPECT_EQ(scrollView->documentView(), field);
    EXPECT_FALSE(scrollView->drawsBackground());
    EXPECT_FALSE(scrollView->isVerticalScrollerShown());
}

TEST(ScrollableLabel, GrowsWithItsTextAndShowsTheScrollerWhenTaller) {
    // 82 less the 4-point inset leaves 78 points, which is 10 characters of 7.8.
    auto label = create<VXScrollableLabel>(Rect{0, 0, 82, 50});  // ten characters a line
    label->setStringValue(words(10));                            // five lines of two words
    auto field = label->textField();
    EXPECT_DOUBLE_EQ(field->frame().height(), 5 * line);
    // Five lines are 78 points tall and the view only 50, so the scroller appears. The single line
    // of "short" fits again and hides it.
    EXPECT_TRUE(label->scrollView()->isVerticalScrollerShown());
    label->setStringValue("short");
    EXPECT_DOUBLE_EQ(field->frame().height(), line);
    EXPECT_FALSE(label->scrollView()->isVerticalScrollerShown());
}

TEST(ScrollableLabel, RewrapsAsItsWidthChanges) {
    auto label = create<VXScrollableLabel>(Rect{0, 0, 82, 200});
    label->setStringValue(words(10));  // 50 characters
    auto field = label->textField();
    EXPECT_DOUBLE_EQ(field->frame().height(), 5 * line);
    // 43 less 4 leaves 39 points, or five characters, so each word gets a line of its own and ten
    // lines result.
    label->setFrameSize({43, 200});  // five characters a line
    EXPECT_DOUBLE_EQ(field->frame().width(), 43) << "the label follows the view's width";
    EXPECT_DOUBLE_EQ(field->frame().height(), 10 * line);
    // 398 points hold 51 characters of 7.8, just enough for all 50 on one line.
    label->setFrameSize({402, 200});  // fifty characters and more a line
    EXPECT_DOUBLE_EQ(field->frame().height(), line);
}

TEST(ScrollableLabel, ALargerFontRefitsAtOnce) {
    auto label = create<VXScrollableLabel>(Rect{0, 0, 82, 200});
    label->setStringValue(words(2));  // ten characters: one line in 13 points
    label->setFont(Font::systemFont(26));
    // At 26 points a character is 15.6 wide, so the 78 points hold five and the ten characters
    // need two lines. Each line is also twice as tall, which gives the two factors of 2 and a
    // height of 62.4.
    EXPECT_DOUBLE_EQ(label->textField()->frame().height(), 2 * 2 * line);
}

TEST(ScrollableLabel, ReadersAnswerPlainValuesWhenTheLabelIsGone) {
    auto label = create<VXScrollableLabel>(Rect{0, 0, 100, 100});
    // Taking the scroll view out of the label takes the text field with it, and textField() then
    // answers null.
    label->scrollView()->removeFromSuperview();
    ASSERT_FALSE(label->textField());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(label->isSelectable());
    EXPECT_EQ(label->stringValue(), "");
    EXPECT_EQ(label->font(), nullptr);
    EXPECT_EQ(label->textColor(), nullptr);
    EXPECT_EQ(label->backgroundColor(), nullptr);
    EXPECT_FALSE(label->drawsBackground());
    // Writing and resizing must also cope without the field. The text is dropped, not kept for
    // later, so the reader below still answers an empty string.
    label->setStringValue("nobody hears this");
    label->setFrameSize({50, 50});
    EXPECT_EQ(label->stringValue(), "");
}
