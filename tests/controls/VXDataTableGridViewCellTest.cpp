/*
 * Tests a table cell that draws a text with an optional icon on each side. A value is set on the
 * cell, the draw helper runs its drawing inside a recording scope, and the recorded operations are
 * split into icon frames and texts for comparison. The cases cover which icons fit a given width,
 * what other kinds of value draw, and how font and background style reach the sub-cells during
 * drawing. The last tests cover copying, where a copy shares its sub-cells with the source.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXDataTableGridViewCell.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/values/Number.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using Kind = RecordingGraphicsContext::Kind;
using List = std::vector<std::any>;

namespace {

// The bitmap is 16 by 16, which is where the 16 by 16 icon frames in the expected values come
// from.
ImagePtr icon(Pixel colour = testkit::red) { return testkit::imageWith({testkit::solidBitmap(16, 16, colour)}); }

// A table stand-in that can hold the focus.
struct FocusableView : View {
    using View::View;
    // The focus test asserts that makeFirstResponder succeeds on this view, which needs it to
    // accept the focus.
    bool acceptsFirstResponder() const override { return true; }
};

struct Drawn {
    std::vector<Rect> icons;
    // Text operations are kept whole because tests read their rectangle, their string and their
    // point size.
    std::vector<RecordingGraphicsContext::Operation> texts;
};

// The recording scope has to exist while the cell draws. The operations are copied into the result
// before the scope ends with this function.
Drawn draw(VXDataTableGridViewCell& cell, Rect frame, View& view) {
    testkit::RecordingScope recording;
    cell.drawInteriorWithFrame(frame, view);
    Drawn drawn;
    for (const auto& operation : recording.context().operationsOfKind(Kind::drawBitmap))
        drawn.icons.push_back(operation.rect);
    drawn.texts = recording.context().operationsOfKind(Kind::drawText);
    return drawn;
}

}  // namespace

struct GridCase {
    const char* name;
    double width;
    bool leftIcon;
    bool rightIcon;
    // Expected: icon frames, and the text rectangle's x and width (before
    // the text cell's own padding).
    std::vector<Rect> icons;
    double textX;
    double textWidth;
    // Lets GoogleTest print a case by its name instead of as raw bytes.
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class GridCellWidths : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCellWidths, DropTheIconsAsTheColumnNarrows) {
    const auto& param = GetParam();
    auto view = std::make_shared<View>(Rect{0, 0, 200, 40});
    VXDataTableGridViewCell cell;
    List value{std::string("Server name")};
    // An empty std::any holds the left icon's place. Leaving it out would move the right icon from
    // index 2 to index 1, where it would count as the left one.
    value.push_back(param.leftIcon ? std::any(icon()) : std::any());
    value.push_back(param.rightIcon ? std::any(icon(testkit::green)) : std::any());
    cell.setObjectValue(value);
    // The frame does not start at the origin, so a cell that forgot to add the frame's position
    // would fail.
    const Rect frame{10, 5, param.width, 20};
    auto drawn = draw(cell, frame, *view);
    EXPECT_EQ(drawn.icons, param.icons);
    ASSERT_EQ(drawn.texts.size(), 1u);
    // The text cell's own padding is applied to the expected rectangle too, so the case table can
    // stay free of it. Only the horizontal edges are compared.
    Rect inner = cell.textCell()->drawingRectForBounds({param.textX, 6.5, param.textWidth, 20});
    EXPECT_DOUBLE_EQ(drawn.texts[0].rect.minX(), inner.minX());
    EXPECT_DOUBLE_EQ(drawn.texts[0].rect.maxX(), inner.maxX());
}

// Take width 61, a frame from 10 to 71. The left icon starts 2 in, at 12, and ends at 28; the text
// starts 4 later, at 32. The right icon starts at 53 and ends 2 before the edge, and the text
// stops 4 before it, at 49, so it is 17 wide. The left icon needs a width above 40 and the right
// one above 60, so exactly 40 and exactly 60 go without.
INSTANTIATE_TEST_SUITE_P(
    Widths, GridCellWidths,
    ::testing::Values(GridCase{"noIconsAt30", 30, true, true, {}, 10, 30},
                      GridCase{"exactly40HasNoLeftIcon", 40, true, true, {}, 10, 40},
                      GridCase{"leftOnlyAt50", 50, true, true, {{12, 6, 16, 16}}, 32, 28},
                      GridCase{"exactly60HasNoRightIcon", 60, true, true, {{12, 6, 16, 16}}, 32, 38},
                      GridCase{"bothAt61", 61, true, true, {{12, 6, 16, 16}, {53, 6, 16, 16}}, 32, 17},
                      GridCase{"rightOnlyAt61", 61, false, true, {{53, 6, 16, 16}}, 10, 39}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridCell, ValuesOfOtherKindsDrawLessOrNothing) {
    auto view = std::make_shared<View>(Rect{0, 0, 200, 40});
    VXDataTableGridViewCell cell;
    const Rect frame{0, 0, 100, 20};

    cell.setObjectValue(std::string("plain"));
    auto drawn = draw(cell, frame, *view);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, "plain");

    // The number sits in the left icon's place. It must be ignored and must not push the text to
    // the right.
    cell.setObjectValue(List{std::string("text"), Number(3)});
    drawn = draw(cell, frame, *view);
    EXPECT_TRUE(drawn.icons.empty()) << "a number is no icon";
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn.texts[0].rect.minX(), cell.textCell()->drawingRectForBounds({0, 1.5, 100, 20}).minX());

    // A number in the text's place gives no text, yet the icons at indexes 1 and 2 are still
    // drawn.
    cell.setObjectValue(List{Number(1), icon(), icon()});
    drawn = draw(cell, frame, *view);
    EXPECT_EQ(drawn.icons.size(), 2u) << "icons without text";
    EXPECT_TRUE(drawn.texts.empty());

    cell.setObjectValue(List{std::string(), icon()});
    drawn = draw(cell, frame, *view);
    EXPECT_EQ(drawn.icons.size(), 1u);
    EXPECT_TRUE(drawn.texts.empty()) << "an empty string draws nothing";

    cell.setObjectValue(Number(12));
    drawn = draw(cell, frame, *view);
    EXPECT_TRUE(drawn.icons.empty() && drawn.texts.empty()) << "a number draws nothing at all";

    // An attributed string is accepted as a bare value, just like a plain one.
    cell.setObjectValue(std::make_shared<AttributedString>("styled"));
    drawn = draw(cell, frame, *view);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, "styled");
}

TEST(GridCell, TextTakesTheCellsFontOrTheSharedDefault) {
    auto view = std::make_shared<View>(Rect{0, 0, 200, 40});
    VXDataTableGridViewCell cell("name");
    // The text cell gets its font while the cell draws, so a draw comes before each check. With no
    // font set on the cell it is the system font at the system size.
    draw(cell, {0, 0, 100, 20}, *view);
    EXPECT_TRUE(cell.textCell()->font()->isEqual(*Font::systemFont(Font::systemFontSize())));
    cell.setFont(Font::systemFont(20));
    // The background style also has to be handed on to the text cell by the next draw.
    cell.setBackgroundStyle(BackgroundStyle::emphasized);
    auto drawn = draw(cell, {0, 0, 100, 20}, *view);
    EXPECT_EQ(cell.textCell()->font()->pointSize(), 20);
    EXPECT_EQ(cell.textCell()->interiorBackgroundStyle(), BackgroundStyle::emphasized);
    EXPECT_EQ(drawn.texts.at(0).pointSize, 20);
}

// The fixture supplies the application that the test deactivates and activates.
class GridCellEmphasis : public testkit::ApplicationTest {};

// All conditions for the emphasized style are met at first. Then one at a time is taken away and
// put back, so each normal result has a single cause.
TEST_F(GridCellEmphasis, TemplateIconsOfAHighlightedCellInTheFocusedTableOfTheKeyWindow) {
    auto window = create<Window>(Rect{0, 0, 300, 200});
    auto table = std::make_shared<FocusableView>(Rect{0, 0, 300, 200});
    window->contentView()->addSubview(table);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(window->makeFirstResponder(table));

    auto templateIcon = icon();
    templateIcon->setTemplate(true);
    VXDataTableGridViewCell cell;
    cell.setObjectValue(List{std::string("row"), templateIcon});
    cell.setHighlighted(true);
    // The image cell's style is set during drawing, so it is read only after a draw.
    auto styleAfterDrawing = [&] {
        draw(cell, {0, 0, 100, 20}, *table);
        return cell.imageCell()->interiorBackgroundStyle();
    };
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::emphasized);

    table->setAppearance(Appearance::named(Appearance::darkAqua));
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::normal) << "not in the dark appearance";
    // Without this reset, the checks that follow would pass because of the dark appearance and not
    // for their own reason.
    table->setAppearance(nullptr);

    Application::shared()->deactivate();
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::normal) << "not while the application is inactive";
    Application::shared()->activate();

    window->makeFirstResponder(nullptr);
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::normal) << "not when the table has no focus";
    // The focus has to return before the highlight is tested, or its absence alone would explain
    // the result.
    window->makeFirstResponder(table);

    cell.setHighlighted(false);
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::normal);
    cell.setHighlighted(true);
    templateIcon->setTemplate(false);
    EXPECT_EQ(styleAfterDrawing(), BackgroundStyle::normal) << "only template icons";
    window->orderOut();
}

TEST(GridCell, CopiesShareTheSubcellsAndDrawTheSame) {
    auto view = std::make_shared<View>(Rect{0, 0, 200, 40});
    VXDataTableGridViewCell cell;
    cell.setObjectValue(List{std::string("Gateway"), icon(), icon()});
    auto copy = std::dynamic_pointer_cast<VXDataTableGridViewCell>(cell.copy());
    ASSERT_TRUE(copy);
    // The same pointers are expected, so a change made to a sub-cell through the copy also shows
    // in the source.
    EXPECT_EQ(copy->imageCell(), cell.imageCell());
    EXPECT_EQ(copy->textCell(), cell.textCell());
    ASSERT_TRUE(cell.imageCell()) << "the source keeps its sub-cells";
    // The source draws first and the copy second with the same sub-cells. Equal icon frames show
    // that the first drawing leaves nothing behind that alters the second.
    auto fromSource = draw(cell, {0, 0, 200, 20}, *view);
    auto fromCopy = draw(*copy, {0, 0, 200, 20}, *view);
    EXPECT_EQ(fromCopy.icons, fromSource.icons);
    ASSERT_EQ(fromCopy.texts.size(), 1u);
    EXPECT_EQ(fromCopy.texts[0].text, "Gateway");
    EXPECT_NE(VXDataTableGridViewCell::cell(), VXDataTableGridViewCell::cell()) << "a new cell at every call";
}

namespace {

// A subclass whose member-by-member copy is of another class.
struct BrokenCopyCell : VXDataTableGridViewCell {
    // Returning a plain Cell gives copy() an object that is not a grid cell, which it must refuse.
    platform::CellPtr memberwiseCopy() const override { return std::make_shared<platform::Cell>(); }
};

}  // namespace

// GoogleTest runs suites whose names end in DeathTest before the others. The statement runs in a
// child process, and its error output must match the given text.
TEST(GridCellDeathTest, ACopyOfAnotherClassStopsTheProgram) {
    BrokenCopyCell cell;
    EXPECT_DEATH(cell.copy(), "Failed to copy VXDataTableGridViewCell");
}
