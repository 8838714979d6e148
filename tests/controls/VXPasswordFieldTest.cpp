/*
 * Checks a password field that rates its text, draws a strength bar and label, and swaps its cell
 * to show or hide the text. Most tests install a rating function based on length alone, so a text
 * of known length gives a known level, label and label width. Drawing is checked by running the
 * cell's interior drawing into a recording context and comparing the recorded shapes and texts
 * with worked-out rectangles. Editing is checked in a real window through its shared field editor,
 * where text, selection and focus have to survive a cell swap or a restart. The largest label
 * width is stored, so tests that depend on it choose the label settings first and then call
 * updateMaxStrengthLabelWidth.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using Kind = RecordingGraphicsContext::Kind;

namespace {

// With fixed metrics a 10-point label character is 6 points wide.
constexpr double labelCharacter = 6;

// Rates by length: up to 3 characters very weak, then one level per two.
VXPasswordStrength byLength(const std::string& text) {
    // The first branch also keeps the unsigned count - 2 from wrapping for lengths 0 and 1. After
    // that 4 and 5 give 1, 6 and 7 give 2, 8 and 9 give 3, and from 10 on the result stays at 4:
    // for 12, (12 - 2) / 2 is 5 and min cuts it back.
    auto count = characterCount(text);
    return static_cast<VXPasswordStrength>(count <= 3 ? 0 : std::min<std::size_t>(4, (count - 2) / 2));
}

// The class-wide strength function is static state that outlives a test, so the fixture saves it
// beforehand and puts it back afterwards.
class PasswordField : public testkit::ApplicationTest {
protected:
    void SetUp() override { saved_ = VXPasswordField::sharedStrengthOfPassword(); }
    void TearDown() override {
        VXPasswordField::setSharedStrengthOfPassword(saved_);
        ApplicationTest::TearDown();
    }

    // The field gets its own rating function, so tests using it do not depend on the class-wide
    // one. Showing the strength is still off and has to be switched on by the test.
    std::shared_ptr<VXPasswordField> makeField(double width = 200) {
        auto field = create<VXPasswordField>(Rect{0, 0, width, 22});
        field->setStrengthOfPassword(&byLength);
        return field;
    }

    // What the platform's bezeled text cell would give.
    static Rect platformDrawingRect(const VXPasswordField& field) {
        // A fresh plain cell serves as the reference, so the tests compare against the platform's
        // own insets and need not spell them out.
        TextFieldCell reference;
        reference.setBezeled(true);
        return reference.drawingRectForBounds(field.bounds());
    }

    // Sorted by kind of operation, and within a kind in drawing order. Callers rely on that order:
    // the bar comes first and the label's background second. The vectors hold copies, so they stay
    // valid after the recording has ended.
    struct Drawn {
        std::vector<RecordingGraphicsContext::Operation> fills, paths, texts;
    };
    static Drawn draw(VXPasswordField& field) {
        // The scope has to be alive while the cell draws, and the operations have to be taken from
        // its context before it ends with this function.
        testkit::RecordingScope recording;
        field.cell()->drawInteriorWithFrame(field.bounds(), field);
        return {recording.context().operationsOfKind(Kind::fillRect),
                recording.context().operationsOfKind(Kind::fillPath),
                recording.context().operationsOfKind(Kind::drawText)};
    }

    VXPasswordStrengthFunction saved_;
};

TEST_F(PasswordField, StartsWithBulletsTheDefaultSetsAndNothingComputed) {
    // Made directly and not with makeField, which would already replace the default strength
    // function.
    auto field = create<VXPasswordField>(Rect{0, 0, 200, 22});
    EXPECT_TRUE(std::dynamic_pointer_cast<VXPasswordSecureTextFieldCell>(field->cell()));
    EXPECT_EQ(field->cell()->controlView(), field);
    EXPECT_EQ(field->strengthColors(), VXPasswordFieldStrengthColors::default_());
    EXPECT_EQ(field->strengthLabels(), VXPasswordFieldStrengthLabels::default_());
    EXPECT_FALSE(field->showStrength());
    EXPECT_FALSE(field->showStrengthLabel());
    EXPECT_TRUE(field->drawsStrengthLabelBackground());
    EXPECT_FALSE(field->usesVariableStrengthLabelWidth());
    EXPECT_FALSE(field->showsText());
    EXPECT_TRUE(field->becomesFirstResponderWhenToggled());
    // The strength is optional and stays empty until showing it is switched on.
    EXPECT_FALSE(field->strength());
    EXPECT_EQ(field->maxStrengthLabelWidth(), 0) << "left for updateMaxStrengthLabelWidth";
    EXPECT_TRUE(field->isFlipped());
}

TEST_F(PasswordField, DefaultStrengthFunctionFollowsTheClassWideOneAtEachCall) {
    auto field = makeField();
    auto plain = create<VXPasswordField>(Rect{0, 0, 200, 22});
    plain->setShowStrength(true);
    field->setShowStrength(true);
    // With no class-wide function installed the default rates any text as very weak; it does not
    // fail on the empty function.
    VXPasswordField::setSharedStrengthOfPassword({});
    plain->setStringValue("whatever");
    EXPECT_EQ(plain->strength(), VXPasswordStrength::veryWeak);
    EXPECT_EQ(VXPasswordField::defaultStrengthOfPassword(""), VXPasswordStrength::veryWeak);
    VXPasswordField::setSharedStrengthOfPassword([](const std::string&) { return VXPasswordStrength::fair; });
    // The same text again is enough to have it rated anew, now by the function installed in
    // between.
    plain->setStringValue("whatever");
    EXPECT_EQ(plain->strength(), VXPasswordStrength::fair) << "installed after the field was made";
    field->setStringValue("ab");
    EXPECT_EQ(field->strength(), VXPasswordStrength::veryWeak) << "its own function is not the default";
    field->setStrengthOfPassword(nullptr);
    // Removing the field's own function rates the present text at once: "ab" was very weak by
    // length and is fair by the class-wide function, with no change to the text.
    EXPECT_EQ(field->strength(), VXPasswordStrength::fair) << "none puts the default back";
}

TEST_F(PasswordField, RecomputesOnTextChangesAndCountsUserPerceivedCharacters) {
    auto window = create<Window>(Rect{0, 0, 300, 100});
    auto field = makeField();
    // The field needs a window here, because typing goes through the window's field editor.
    window->contentView()->addSubview(field);
    field->setShowStrength(true);
    field->setShowStrengthLabel(true);
    std::vector<std::string> rated;
    // Installing a function while the strength is shown rates the current text right away, which
    // accounts for the one empty entry expected next.
    field->setStrengthOfPassword([&](const std::string& text) {
        rated.push_back(text);
        return byLength(text);
    });
    EXPECT_EQ(rated, (std::vector<std::string>{""})) << "the empty text is rated too";
    EXPECT_EQ(field->strengthLabel(), "") << "but gets no label";
    EXPECT_EQ(field->strength(), VXPasswordStrength::veryWeak);

    window->makeFirstResponder(field);
    auto editor = window->fieldEditor();
    // "é" as e + combining acute, a flag and a family emoji: three characters.
    editor->insertText("e\xCC\x81");
    editor->insertText("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    editor->insertText("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    // These three characters take 29 bytes and 9 code points. Counting either of those would give
    // a higher level, so a length of 3 and the lowest label prove that whole characters are
    // counted.
    EXPECT_EQ(field->length(), 3);
    EXPECT_EQ(field->strengthLabel(), "Very Weak");
    editor->insertText("xyz");
    EXPECT_EQ(field->length(), 6);
    // Six characters: (6 - 2) / 2 is 2, the middle level.
    EXPECT_EQ(field->strength(), VXPasswordStrength::soSo);
    EXPECT_EQ(field->strengthLabel(), "So-so");
    EXPECT_EQ(rated.back(), field->stringValue());

    // Switching the strength off drops the computed level and its label at once, without waiting
    // for the next change of the text.
    field->setShowStrength(false);
    EXPECT_FALSE(field->strength());
    EXPECT_EQ(field->strengthLabel(), "");
    const auto calls = rated.size();
    editor->insertText("more");
    EXPECT_EQ(rated.size(), calls) << "not rated while the strength is off";
    // The length goes on following the text, 6 + 4, although rating has stopped.
    EXPECT_EQ(field->length(), 10);
}

TEST_F(PasswordField, AHostStrengthAboveTheStrongestShowsAsTheStrongest) {
    auto field = makeField();
    // The levels run from 0 to 4, so a host function can return a value with no label or colour of
    // its own; the field has to bring 9 down to 4 before it looks either up.
    field->setStrengthOfPassword([](const std::string&) { return static_cast<VXPasswordStrength>(9); });
    field->setShowStrength(true);
    field->setStringValue("x");
    EXPECT_EQ(field->strengthLabel(), "Great");
    auto drawn = draw(*field);
    // One fill, the bar: the label is not switched on in this test.
    ASSERT_EQ(drawn.fills.size(), 1u);
    EXPECT_EQ(drawn.fills[0].color, *VXPasswordFieldStrengthColors::default_()->greatColor()->sRGBComponents());
}

TEST_F(PasswordField, MaximumLabelWidthIsRecomputedOnlyWhenLabelsOrBackgroundChange) {
    auto field = makeField();
    // "Very Weak" is the widest: 9 characters.
    EXPECT_EQ(field->updateMaxStrengthLabelWidth(), 9 * labelCharacter + 10);
    field->setUsesVariableStrengthLabelWidth(true);
    // Measured now, variable mode would give 54 + 16 = 70, so the unchanged 64 proves that
    // switching the mode leaves the stored width alone.
    EXPECT_EQ(field->maxStrengthLabelWidth(), 9 * labelCharacter + 10) << "not recomputed";
    field->setDrawsStrengthLabelBackground(false);
    // Changing the background does measure again, and in the mode now set: 54 plus the 8 that a
    // variable box without background adds.
    EXPECT_EQ(field->maxStrengthLabelWidth(), 9 * labelCharacter + 8);
    field->setStrengthLabels(std::make_shared<VXPasswordFieldStrengthLabels>("", "", "", "", ""));
    EXPECT_EQ(field->maxStrengthLabelWidth(), 0) << "empty labels take no room in variable mode";
    // The mode has to change first, because only the background setter measures. The other way
    // round, the width would be taken in variable mode and kept.
    field->setUsesVariableStrengthLabelWidth(false);
    field->setDrawsStrengthLabelBackground(true);
    EXPECT_EQ(field->maxStrengthLabelWidth(), 10) << "in constant mode an empty label keeps its margins";
}

// Each row gives a field width, a mode and the texts, and expects the loss in points compared with
// a plain bezeled cell.
struct RectCase {
    std::string name;
    bool variable;
    double width;
    std::string text;
    std::string placeholder;
    double narrowedBy;  // how much the text area loses to the label
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class PasswordFieldDrawingRect : public PasswordField, public ::testing::WithParamInterface<RectCase> {};

// A constant box reserves 64 even for an empty field, while a variable one takes nothing until
// there is a label. Ten characters rate as "Great", so that box is 5 × 6 + 16 = 46. The label also
// has to leave room for text: 64 + 30 = 94 fits a field 94 wide but not one of 90. The placeholder
// needs 78 + 8 = 86, and 64 + 86 = 150 just fits 150 but not 140.
TEST_P(PasswordFieldDrawingRect, StopsShortOfTheLabelWhenItFits) {
    const auto& c = GetParam();
    auto field = makeField(c.width);
    field->setPlaceholderString(c.placeholder);
    field->setShowStrength(true);
    field->setShowStrengthLabel(true);
    field->setUsesVariableStrengthLabelWidth(c.variable);
    // Called after the mode is set, since setting the mode does not measure.
    field->updateMaxStrengthLabelWidth();
    field->setStringValue(c.text);
    const Rect platformRect = platformDrawingRect(*field);
    const Rect rect = field->cell()->drawingRectForBounds(field->bounds());
    // Only the right edge may move: the text starts at the same point and keeps its height whether
    // or not a label is shown.
    EXPECT_EQ(rect.origin, platformRect.origin);
    EXPECT_EQ(rect.height(), platformRect.height());
    EXPECT_DOUBLE_EQ(platformRect.width() - rect.width(), c.narrowedBy);
}

// Constant box: "Very Weak" 54 + 10 = 64. Variable boxes: label + 16.
INSTANTIATE_TEST_SUITE_P(Modes, PasswordFieldDrawingRect,
                         ::testing::Values(RectCase{"constantEmpty", false, 200, "", "", 64},
                                           RectCase{"variableEmpty", true, 200, "", "", 0},
                                           RectCase{"constantWeak", false, 200, "abc", "", 64},
                                           RectCase{"variableVeryWeak", true, 200, "abc", "", 9 * labelCharacter + 16},
                                           RectCase{"variableGreat", true, 200, "abcdefghij", "",
                                                    5 * labelCharacter + 16},
                                           // 64 + 30 > 90: no room, nothing is taken.
                                           RectCase{"constantTooNarrow", false, 90, "abc", "", 0},
                                           RectCase{"constantJustFits", false, 94, "abc", "", 64},
                                           // A 13-point placeholder of 10 characters is 78 wide, + 8.
                                           RectCase{"placeholderReservesItsWidth", false, 150, "abc", "Passphrase", 64},
                                           RectCase{"placeholderLeavesNoRoom", false, 140, "abc", "Passphrase", 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PasswordField, WithoutStrengthNothingIsDrawnAndTheTextAreaKeepsItsWidth) {
    auto field = makeField();
    // The label depends on the strength being shown; switched on alone it neither draws nor takes
    // room.
    field->setShowStrengthLabel(true);
    field->updateMaxStrengthLabelWidth();
    field->setStringValue("secret");
    auto drawn = draw(*field);
    // Bar and background are drawn as rectangles or as paths depending on the system version, so
    // both lists have to be empty.
    EXPECT_TRUE(drawn.fills.empty());
    EXPECT_TRUE(drawn.paths.empty());
    EXPECT_EQ(field->cell()->drawingRectForBounds(field->bounds()), platformDrawingRect(*field));
}

TEST_F(PasswordField, AnEmptyFieldDrawsNeitherBarNorLabel) {
    auto field = makeField();
    field->setShowStrength(true);
    field->setShowStrengthLabel(true);
    field->updateMaxStrengthLabelWidth();
    // The empty text is rated as very weak, yet that rating must not become visible.
    auto drawn = draw(*field);
    EXPECT_TRUE(drawn.fills.empty());
    EXPECT_TRUE(drawn.paths.empty());
    // Other text may be recorded, so only the label's own words are ruled out.
    for (const auto& text : drawn.texts) EXPECT_NE(text.text, "Very Weak");
}

// The rectangles are in the field's flipped coordinates, so a small y lies near the top edge. Rows
// that leave out the last field use the constant box.
struct BarCase {
    std::string name;
    int majorVersion;
    bool background;
    Rect bar;
    Rect labelBox;  // the background, or empty without one
    Rect labelText;
    bool variable = false;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class PasswordFieldStrengthDrawing : public PasswordField, public ::testing::WithParamInterface<BarCase> {};

// Before 26 the bar spans the field from 1 to 199 and the label box ends at the right edge: 200 -
// 64 = 136, or 200 - 46 = 154 in variable mode. From 26 on the box ends 2 points earlier, at 198,
// so it starts at 134 or 152. The bar then runs from 6 to 186 with a background and to 194 without
// one.
TEST_P(PasswordFieldStrengthDrawing, PlacesBarAndLabelForTheSystemVersion) {
    const auto& c = GetParam();
    Application::shared()->setSystemVersion({c.majorVersion, 0, 0});
    auto field = makeField(200);
    field->setShowStrength(true);
    field->setShowStrengthLabel(true);
    field->setDrawsStrengthLabelBackground(c.background);
    field->setUsesVariableStrengthLabelWidth(c.variable);
    field->updateMaxStrengthLabelWidth();
    field->setStringValue("abcdef");  // so-so
    auto drawn = draw(*field);
    const auto soSo = *VXPasswordFieldStrengthColors::default_()->soSoColor()->sRGBComponents();
    // From 26 on the shapes are filled paths, before that filled rectangles, so the version
    // decides which list holds the bar.
    std::vector<RecordingGraphicsContext::Operation> shapes = c.majorVersion >= 26 ? drawn.paths : drawn.fills;
    // Stops the test on a wrong count, because the second shape is read by index below.
    ASSERT_EQ(shapes.size(), c.background ? 2u : 1u);
    EXPECT_EQ(shapes[0].rect, c.bar);
    EXPECT_EQ(shapes[0].color, soSo);
    if (c.background) {
        EXPECT_EQ(shapes[1].rect, c.labelBox);
        EXPECT_EQ(shapes[1].color, soSo);
    }
    auto label = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                              [](const auto& op) { return op.text == "So-so"; });
    ASSERT_NE(label, drawn.texts.end());
    EXPECT_EQ(label->pointSize, 10);
    // On a filled box the text is white; without one it takes the strength's colour, which would
    // vanish on a box of the same colour.
    EXPECT_EQ(label->color, c.background ? *Color::white()->sRGBComponents() : soSo);
    // Centred in its box: the line starts half the spare width in and may
    // run on to the box's end.
    EXPECT_DOUBLE_EQ(label->rect.minX(), c.labelText.minX() + (c.labelText.width() - 5 * labelCharacter) / 2);
    // In the first row the box runs from 136 to 200 and the text is 30 wide, so the line starts at
    // 136 + (64 - 30) / 2 = 153 and its rectangle reaches to 200.
    EXPECT_DOUBLE_EQ(label->rect.maxX(), c.labelText.maxX());
    EXPECT_GE(label->rect.minY(), c.labelText.minY());
}

// Field 200 × 22. With a background the constant box is 64 wide, without
// one 59 ("Very Weak" 54 + 5); the variable box is "So-so" 30 + 16, or + 8
// without a background.
INSTANTIATE_TEST_SUITE_P(
    Versions, PasswordFieldStrengthDrawing,
    ::testing::Values(BarCase{"before26", 15, true, {1, 1, 198, 2}, {136, 1, 64, 20}, {136, 5, 64, 22}},
                      BarCase{"before26NoBackground", 15, false, {1, 1, 198, 2}, {}, {141, 5, 59, 22}},
                      BarCase{"from26", 26, true, {6, 2, 180, 2}, {134, 2, 64, 18}, {134, 5, 64, 22}},
                      BarCase{"from26NoBackground", 26, false, {6, 2, 188, 2}, {}, {139, 5, 59, 22}},
                      BarCase{"before26Variable", 15, true, {1, 1, 198, 2}, {154, 1, 46, 20}, {154, 5, 46, 22}, true},
                      BarCase{"before26VariableNoBackground", 15, false, {1, 1, 198, 2}, {}, {162, 5, 38, 22}, true},
                      BarCase{"from26Variable", 26, true, {6, 2, 180, 2}, {152, 2, 46, 18}, {152, 5, 46, 22}, true},
                      BarCase{"from26VariableNoBackground", 26, false, {6, 2, 188, 2}, {}, {160, 5, 38, 22}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PasswordField, VariableWidthLabelBoxFollowsTheLabel) {
    // Fixes the version below 26, so that the shapes arrive as rectangle fills.
    Application::shared()->setSystemVersion({15, 0, 0});
    auto field = makeField(200);
    field->setShowStrength(true);
    field->setShowStrengthLabel(true);
    field->setUsesVariableStrengthLabelWidth(true);
    // No call of updateMaxStrengthLabelWidth comes before this: in variable mode the box is sized
    // by the current label and not by the stored maximum.
    field->setStringValue("abcdefghij");  // great: 5 characters + 16
    auto drawn = draw(*field);
    ASSERT_EQ(drawn.fills.size(), 2u);
    EXPECT_EQ(drawn.fills[1].rect, (Rect{200 - 46, 1, 46, 20}));
}

// A window with two password fields, so that the focus can sit in the one under test or in its
// neighbour. Only the first gets the rating by length.
struct Editing {
    std::shared_ptr<Window> window = create<Window>(Rect{0, 0, 400, 200});
    std::shared_ptr<VXPasswordField> field = create<VXPasswordField>(Rect{10, 10, 200, 22});
    std::shared_ptr<VXPasswordField> other = create<VXPasswordField>(Rect{10, 40, 200, 22});
    Editing() {
        window->contentView()->addSubview(field);
        window->contentView()->addSubview(other);
        field->setStrengthOfPassword(&byLength);
    }
    // The window lends one editor to whichever field is being edited, so this does not tell which
    // one that is; a field's currentEditor does.
    std::shared_ptr<TextView> editor() { return window->fieldEditor(); }
};

TEST_F(PasswordField, TogglingWhileEditingKeepsTextSelectionAndFocus) {
    Editing form;
    // Set away from what a new cell would have, so that the loop can see them being copied to each
    // replacement.
    form.field->setPlaceholderString("Password");
    form.field->setUsesSingleLineMode(true);
    form.field->setIsScrollable(true);
    form.window->makeFirstResponder(form.field);
    form.editor()->insertText("s3cr\xC3\xA9t");
    // A selection inside the text, "3c", cannot be confused with a caret at either end or with the
    // whole text selected.
    form.editor()->setSelectedRange({1, 2});
    // The second false repeats the current value, to show that writing the same value swaps the
    // cell too.
    for (bool showsText : {true, false, false}) {
        SCOPED_TRACE(showsText);
        // Holding the old cell keeps it alive, so the new one cannot land at its address and
        // compare equal.
        auto before = form.field->cell();
        form.field->setShowsText(showsText);
        EXPECT_NE(form.field->cell(), before) << "every write swaps the cell";
        if (showsText) {
            EXPECT_TRUE(std::dynamic_pointer_cast<VXPasswordTextFieldCell>(form.field->cell()));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<VXPasswordSecureTextFieldCell>(form.field->cell()));
        }
        EXPECT_EQ(form.field->stringValue(), "s3cr\xC3\xA9t");
        EXPECT_EQ(form.field->currentEditor(), form.editor());
        EXPECT_EQ(form.window->firstResponder(), form.editor());
        EXPECT_EQ(form.editor()->selectedRange(), (Range{1, 2}));
        EXPECT_EQ(form.field->placeholderString(), "Password");
        EXPECT_TRUE(form.field->usesSingleLineMode());
        EXPECT_TRUE(form.field->isScrollable());
        EXPECT_TRUE(form.field->cell()->isBezeled()) << "the old cell's settings carry over";
        EXPECT_EQ(form.field->cell()->controlView(), form.field);
    }
}

TEST_F(PasswordField, TogglingTakesTheFocusFromAnotherPasswordFieldWhenAsked) {
    for (bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        // Made anew in each round, so that the focus left by the first round does not carry over.
        Editing form;
        form.field->setBecomesFirstResponderWhenToggled(takes);
        form.window->makeFirstResponder(form.other);
        form.field->setShowsText(true);
        // A field has an editor only while it is being edited, so this shows where the focus went;
        // the next line checks that the neighbour lost it exactly when this field took it.
        EXPECT_EQ(form.field->currentEditor() != nullptr, takes);
        EXPECT_EQ(form.other->currentEditor() == nullptr, takes);
    }
    Editing plain;
    auto textField = std::make_shared<TextField>(Rect{10, 70, 200, 22});
    plain.window->contentView()->addSubview(textField);
    // The field under test keeps its default of taking the focus when toggled. That applies to
    // another password field only, so this ordinary text field is not interrupted.
    plain.window->makeFirstResponder(textField);
    plain.field->setShowsText(true);
    EXPECT_EQ(textField->currentEditor(), plain.window->fieldEditor()) << "a plain field keeps its focus";
}

TEST_F(PasswordField, AChangedLabelInVariableModeRestartsTheEditingWithTheCaretKept) {
    Editing form;
    form.field->setShowStrength(true);
    form.field->setShowStrengthLabel(true);
    // In this mode the label's width decides how much room the text has, so a new label means a
    // new text area for the running editor.
    form.field->setUsesVariableStrengthLabelWidth(true);
    form.window->makeFirstResponder(form.field);
    form.editor()->insertText("abcd");  // weak
    // Watch the editing restart: it ends (and begins again on the next change).
    int ended = 0;
    auto observation = NotificationCenter::defaultCenter().addObserver(
        TextField::textDidEndEditingNotification, form.field, [&](const Notification&) { ++ended; });
    // The caret goes between "ab" and "cd", so that a restart which moves it to the end or selects
    // everything would show.
    form.editor()->setSelectedRange({2, 0});
    form.editor()->insertText("x");  // 5 characters: still weak
    EXPECT_EQ(ended, 0) << "same label, nothing restarts";
    // Seven characters: (7 - 2) / 2 is 2, so the label changes from "Weak" and the editing
    // restarts.
    form.editor()->insertText("yz");  // 7: so-so
    EXPECT_EQ(form.field->strengthLabel(), "So-so");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(form.field->currentEditor(), form.editor());
    // Two characters stood before the caret and three were typed, so it belongs at 5, short of the
    // end at 7.
    EXPECT_EQ(form.editor()->selectedRange(), (Range{5, 0}));
    EXPECT_EQ(form.field->stringValue(), "abxyzcd");
}

TEST_F(PasswordField, DrawsItsStrengthInAWindowSnapshot) {
    Application::shared()->setSystemVersion({26, 0, 0});
    auto window = create<Window>(Rect{0, 0, 320, 150});
    struct Row {
        std::string text;
        bool showsText, background, variable;
    };
    // The lengths 2, 6, 8 and 12 give four different levels, each with another mix of visible
    // text, background and box width.
    const std::vector<Row> rows = {{"ab", false, true, false},
                                   {"abcdef", true, true, false},
                                   {"abcdefgh", false, false, true},
                                   {"abcdefghijkl", true, true, true}};
    double y = 10;
    for (const auto& row : rows) {
        auto field = create<VXPasswordField>(Rect{10, y, 300, 24});
        field->setStrengthOfPassword(&byLength);
        field->setShowStrength(true);
        field->setShowStrengthLabel(true);
        field->setDrawsStrengthLabelBackground(row.background);
        field->setUsesVariableStrengthLabelWidth(row.variable);
        field->updateMaxStrengthLabelWidth();
        // Swaps the cell after the strength settings were made and before the text is set, so the
        // picture also shows that those settings reach the new cell.
        field->setShowsText(row.showsText);
        field->setStringValue(row.text);
        window->contentView()->addSubview(field);
        // The rows are 24 high and 32 apart; the last starts at 106 and ends at 130, inside the
        // window's 150.
        y += 32;
    }
    auto bitmap = testkit::writeSnapshot(*window, "VXPasswordField");
    ASSERT_TRUE(bitmap);
}

}  // namespace

TEST_F(PasswordField, AnAttributedPlaceholderIsMeasuredRunByRunAndSurvivesTheCellExchange) {
    auto field = makeField();
    auto placeholder = std::make_shared<AttributedString>("ab");
    TextAttributes large;
    large.font = Font::systemFont(20);
    placeholder->addAttributes(large, {0, 2});
    // The second run has no font of its own and is measured in the field's font. A character is
    // 0.6 of its point size wide, so the runs give 24 and 15.6, and with the 8 added the width is
    // 47.6.
    placeholder->append("cd", {});
    field->setPlaceholderAttributedString(placeholder);
    // 2 characters at 20 points and 2 in the field's 13-point font, + 8.
    EXPECT_DOUBLE_EQ(field->placeholderStringWidth(), 2 * 12 + 2 * 7.8 + 8);
    EXPECT_EQ(field->placeholderString(), "abcd");

    field->setShowsText(true);
    // The very same object, not just equal text: the swap hands the attributed placeholder on with
    // its fonts.
    EXPECT_EQ(field->placeholderAttributedString(), placeholder);
    // A plain placeholder replaces the attributed one even when it is empty, and an empty one has
    // no width at all, not even the added 8.
    field->setPlaceholderString("");
    EXPECT_EQ(field->placeholderAttributedString(), nullptr);
    EXPECT_EQ(field->placeholderStringWidth(), 0);
}
