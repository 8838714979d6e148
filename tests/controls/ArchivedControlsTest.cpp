/*
 * Decodes controls from short archive texts and checks that they come out set up like the same
 * controls made in code. Most tests pass a text to objectFromArchive, then compare the result with
 * fixed values or with a twin built through the ordinary constructor. The archive classes have to
 * be registered before anything is decoded, which the fixture does ahead of each of its tests. The
 * death tests do not use that fixture and register inside the dying statement instead, because
 * there the decoding itself must end the process.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXCenteringClipView.h>
#include <OrvexSDKKit/controls/VXComboBox.h>
#include <OrvexSDKKit/controls/VXControlsArchiveClasses.h>
#include <OrvexSDKKit/controls/VXDataTableGridViewCell.h>
#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/controls/VXFancyPasswordField.h>
#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>
#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>
#include <OrvexSDKKit/controls/VXScrollableLabel.h>
#include <OrvexSDKKit/controls/VXSearchMenuItemView.h>
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/controls/VXSplitView.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ArchivedObjects.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>

using namespace platform;
using testkit::objectFromArchive;

namespace {

// Tests that decode a control by its class name belong on this fixture, since the registration in
// SetUp has to come first.
class ArchivedControls : public testkit::ApplicationTest {
protected:
    // Runs once per test, so in one run of the program the registration is repeated and has to
    // tolerate that.
    void SetUp() override { vx_registerControlsArchiveClasses(); }
};

}  // namespace

TEST_F(ArchivedControls, ACentringClipViewFromAnArchiveCentresItsDocument) {
    auto clip = objectFromArchive<VXCenteringClipView>("VXCenteringClipView { frame = rect(0, 0, 500, 300) }");
    clip->setDocumentView(std::make_shared<View>(Rect{0, 0, 200, 100}));
    // The origin is half the difference between document and clip: (200 - 500) / 2 = -150 and (100
    // - 300) / 2 = -100. Negative values leave equal margins on both sides.
    EXPECT_EQ(clip->bounds().origin, (Point{-150, -100}));
    EXPECT_FALSE(clip->drawsBackground());
}

TEST_F(ArchivedControls, ASplitViewFromAFileHasThinDividersWhateverStyleTheFileNames) {
    auto split = objectFromArchive<VXSplitView>(R"(VXSplitView {
        frame = rect(0, 0, 201, 100)
        vertical = true
        dividerStyle = 1
        subviews = [View { frame = rect(0, 0, 10, 100) }, View { frame = rect(0, 0, 10, 100) }]
    })");
    // The twin gets its panes first and its direction afterwards, while the archive names the
    // direction before the subviews; the divider must land in the same place either way.
    auto made = std::make_shared<VXSplitView>(Rect{0, 0, 201, 100});
    made->addSubview(std::make_shared<View>(Rect{0, 0, 10, 100}));
    made->addSubview(std::make_shared<View>(Rect{0, 0, 10, 100}));
    made->setVertical(true);
    EXPECT_EQ(split->dividerStyle(), SplitView::DividerStyle::thin);
    EXPECT_EQ(split->dividerThickness(), 1);
    EXPECT_EQ(split->dividerRect(0), made->dividerRect(0));
    // The one-point divider leaves 201 - 1 = 200 points for two equal panes, so the first covers 0
    // to 100 and the divider starts at x = 100. The archived pane widths of 10 do not survive the
    // layout.
    EXPECT_EQ(split->dividerRect(0), (Rect{100, 0, 1, 100}));
    EXPECT_EQ(split->customActiveLineColor(), nullptr);
    EXPECT_EQ(split->customInactiveLineColor(), nullptr);
}

TEST_F(ArchivedControls, ASearchItemViewFromAnArchiveStartsWithoutADelegate) {
    auto view = objectFromArchive<VXSearchMenuItemView>("VXSearchMenuItemView { frame = rect(0, 0, 240, 30) }");
    EXPECT_EQ(view->delegate(), nullptr);
    EXPECT_EQ(view->frame(), (Rect{0, 0, 240, 30}));
}

// Two archived items and the control's own search item make three. The search item sits at index
// 0, so the archived items move up by one.
TEST_F(ArchivedControls, ASearchablePopUpFromAnArchivePutsItsSearchItemInFrontOfTheArchivedItems) {
    auto popUp = objectFromArchive<VXSearchablePopUpButton>(
        R"(VXSearchablePopUpButton { frame = rect(0, 0, 200, 26) items = ["Alpha", "Beta"] })");
    const auto& items = popUp->menu()->items();
    ASSERT_EQ(items.size(), 3u);
    // The cast gives null both for a missing view and for a view of another class, so the
    // assertion covers both cases.
    auto searchView = std::dynamic_pointer_cast<VXSearchMenuItemView>(items[0]->view());
    ASSERT_TRUE(searchView) << "the search item's view comes from the framework's interface file";
    EXPECT_EQ(items[1]->title(), "Alpha");
    EXPECT_EQ(items[2]->title(), "Beta");
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Alpha") << "the search item is never the value";
    // Removing all items spares the search item, which is why one is left and not zero. The list
    // is read afresh from the menu afterwards.
    popUp->removeAllItems();
    EXPECT_EQ(popUp->menu()->items().size(), 1u);
}

TEST(ArchivedControlsDeathTest, ASearchItemControllerInAnArchiveStopsTheProgram) {
    // In the threadsafe style the child process starts the test program again and runs this test
    // up to the dying statement, instead of only forking in a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Registration is part of the statement because no fixture does it here. The expected text is
    // a regular expression matched against the child's error output, so its parentheses are
    // escaped.
    EXPECT_DEATH(
        {
            vx_registerControlsArchiveClasses();
            objectFromArchive<Object>("VXSearchMenuItemViewController { }");
        },
        "init\\(coder:\\) has not been implemented");
}

// The views and controllers built in code only.
class RefusedControlsDeathTest : public testing::TestWithParam<const char*> {};

// Each parameter is a class name that is joined with an empty body, as in "VXViewModalView { }".
// Decoding must stop at the class itself, before any property could matter.
TEST_P(RefusedControlsDeathTest, StopTheProgramFromAnArchive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            vx_registerControlsArchiveClasses();
            objectFromArchive<Object>(std::string(GetParam()) + " { }");
        },
        "init\\(coder:\\) has not been implemented");
}

// The last argument uses the class name as the test's suffix, so a failure names the class and not
// an index. GoogleTest accepts only letters, digits and underscores there, and the names must be
// unique.
INSTANTIATE_TEST_SUITE_P(BuiltInCode, RefusedControlsDeathTest,
                         testing::Values("VXPasswordGeneratorSettingsViewController",
                                         "VXNamedImageCollectionViewController", "VXViewModalView",
                                         "VXViewModalAlertView", "VXAlertDimmingViewBigSur", "VXAlertWrapperView"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Compares cell class, strength and text with a field made with a frame, then switches the
// archived field to plain text. The switch exchanges the cell, and the string has to be carried
// over to the new one.
TEST_F(ArchivedControls, APasswordFieldFromAnArchiveIsSetUpAsOneMadeWithAFrame) {
    auto field = objectFromArchive<VXPasswordField>(
        R"(VXPasswordField { frame = rect(0, 0, 200, 22) placeholderString = "Password" })");
    auto made = create<VXPasswordField>(Rect{0, 0, 200, 22});
    EXPECT_FALSE(field->showsText());
    EXPECT_EQ(field->cell()->className(), made->cell()->className());
    EXPECT_EQ(field->cell()->className(), "VXPasswordSecureTextFieldCell");
    EXPECT_EQ(field->placeholderString(), "Password");
    field->setShowStrength(true);
    made->setShowStrength(true);
    field->setStringValue("correct horse battery staple");
    made->setStringValue("correct horse battery staple");
    // Asserted first because two missing strengths would also compare equal on the next line and
    // prove nothing.
    ASSERT_TRUE(field->strength());
    EXPECT_EQ(field->strength(), made->strength());
    field->setShowsText(true);
    EXPECT_EQ(field->cell()->className(), "VXPasswordTextFieldCell");
    EXPECT_EQ(field->stringValue(), "correct horse battery staple");
}

// The cells are decoded on their own, without a field around them. One text sets editable to false
// and the other leaves it out, so both the archived value and the default are checked.
TEST_F(ArchivedControls, ThePasswordCellsFromAnArchiveTakeTheArchivedSettings) {
    auto secure = objectFromArchive<VXPasswordSecureTextFieldCell>(
        R"(VXPasswordSecureTextFieldCell { stringValue = "hidden" editable = false })");
    EXPECT_EQ(secure->stringValue(), "hidden");
    EXPECT_FALSE(secure->isEditable());
    auto plain = objectFromArchive<VXPasswordTextFieldCell>(R"(VXPasswordTextFieldCell { stringValue = "shown" })");
    EXPECT_EQ(plain->stringValue(), "shown");
    EXPECT_TRUE(plain->isEditable()) << "a text field cell's default";
}

TEST_F(ArchivedControls, AFancierPasswordFieldFromAnArchiveHasTheFieldAndButtonsOfOneMadeInCode) {
    auto field = objectFromArchive<VXFancierPasswordField>("VXFancierPasswordField { frame = rect(0, 0, 260, 22) }");
    auto made = create<VXFancierPasswordField>();
    // Has to stop the test here, since the field is dereferenced at the end.
    ASSERT_TRUE(field->passwordField());
    // Counts and button flags are compared with a control made in code, not with literals, so a
    // change of the default buttons does not break the test as long as both ways of making the
    // control agree.
    EXPECT_EQ(field->arrangedSubviews().size(), made->arrangedSubviews().size());
    EXPECT_EQ(field->hasToggleButton(), made->hasToggleButton());
    EXPECT_EQ(field->hasPasswordGeneratorButton(), made->hasPasswordGeneratorButton());
    field->setStringValue("secret");
    EXPECT_EQ(field->passwordField()->stringValue(), "secret");
}

// Besides the buttons, the subview count is compared, which would show a button added twice or
// left out while decoding. The cell's class shows that the field starts with its text hidden.
TEST_F(ArchivedControls, AFancyPasswordFieldFromAnArchiveHasTheButtonsOfOneMadeWithAFrame) {
    auto field = objectFromArchive<VXFancyPasswordField>("VXFancyPasswordField { frame = rect(0, 0, 260, 22) }");
    auto made = create<VXFancyPasswordField>(Rect{0, 0, 260, 22});
    EXPECT_EQ(field->hasToggleButton(), made->hasToggleButton());
    EXPECT_EQ(field->hasPasswordGeneratorButton(), made->hasPasswordGeneratorButton());
    EXPECT_EQ(field->subviews().size(), made->subviews().size());
    EXPECT_EQ(field->cell()->className(), "VXPasswordSecureTextFieldCell");
}

// Uses the decoder directly so that the test itself decides when awakeFromNib runs and can look at
// the combo box before and after it.
TEST_F(ArchivedControls, AComboBoxFromAnArchiveObservesItsListOnlyAfterAwakeFromNib) {
    auto window = create<Window>(Rect{0, 0, 400, 300});
    const std::string fileName = "Combo.interface";
    ArchiveDecoder decoder(ArchiveText::read("orvex-archive 1\nobject = VXComboBox { frame = rect(20, 200, 200, 24) "
                                             "items = [\"a\", \"b\"] }\n",
                                             fileName),
                           fileName);
    // The name "object" is the key on the second line of the archive text, not a class name.
    auto comboBox = decoder.decodeObject<VXComboBox>("object");
    window->contentView()->addSubview(comboBox);
    EXPECT_EQ(comboBox->numberOfItems(), 2);
    comboBox->userClicksArrow();
    EXPECT_FALSE(comboBox->isPopUpOpen()) << "not observing before awakeFromNib";
    // A click toggles the list, as the pair after awakeFromNib shows. This one takes back the
    // unobserved click before it, so that the next click opens the list again.
    comboBox->userClicksArrow();
    comboBox->awakeFromNib();
    comboBox->userClicksArrow();
    EXPECT_TRUE(comboBox->isPopUpOpen());
    comboBox->userClicksArrow();
    EXPECT_FALSE(comboBox->isPopUpOpen());

    // The counterpart made in code never gets an awakeFromNib call, yet its first click must
    // already be noticed.
    auto made = create<VXComboBox>(Rect{0, 0, 100, 24});
    window->contentView()->addSubview(made);
    made->addItemsWithObjectValues(std::vector<std::string>{"a"});
    made->userClicksArrow();
    EXPECT_TRUE(made->isPopUpOpen()) << "one made in code observes from creation";
    made->userClicksArrow();
}

TEST_F(ArchivedControls, AnIconChooserFromAnArchiveTakesTheMainBundlesLocalizer) {
    auto button = objectFromArchive<VXIconChooserButton>("VXIconChooserButton { frame = rect(0, 0, 40, 40) }");
    // Nothing in the archive text names a localizer, so the decoded button has to fall back to the
    // main bundle's.
    EXPECT_EQ(button->localizer(), VXBundleLocalizer::main());
    auto localizer = std::make_shared<testkit::MockLocalizer>();
    // This text holds the properties at its top level, without an object line, because the decoder
    // is handed straight to the button's constructor along with a localizer.
    ArchiveDecoder decoder(ArchiveText::read("orvex-archive 1\nframe = rect(0, 0, 40, 40)\n", "Icon.interface"),
                           "Icon.interface");
    auto given = create<VXIconChooserButton>(decoder, localizer);
    EXPECT_EQ(given->localizer(), localizer);
    EXPECT_EQ(given->frame(), (Rect{0, 0, 40, 40}));
    auto made = create<VXIconChooserButton>(Rect{0, 0, 40, 40}, localizer);
    EXPECT_EQ(button->cell()->className(), made->cell()->className()) << "the same accessory look";
    EXPECT_EQ(button->image(), made->image()) << "the default icon";
}

TEST_F(ArchivedControls, AHyperlinkFieldFromAnArchiveIsNeitherEditableNorSelectable) {
    // The text asks for both flags to be true, so the checks show that the control overrides the
    // archive and does not merely keep a default.
    auto field = objectFromArchive<VXHyperlinkTextField>(
        R"(VXHyperlinkTextField { stringValue = "see https://example.com" editable = true selectable = true })");
    EXPECT_FALSE(field->isEditable());
    EXPECT_FALSE(field->isSelectable());
    EXPECT_EQ(field->stringValue(), "see https://example.com");
}

TEST_F(ArchivedControls, AnAccessoryButtonFromAnArchiveDrawsWithTheAccessoryCellKeepingItsSettings) {
    auto target = std::make_shared<Object>();
    // The name @owner in the text stands for the object passed as the second argument, which is
    // how the decoded target can be compared with it below.
    auto button = objectFromArchive<VXTextFieldAccessoryButton>(
        R"(VXTextFieldAccessoryButton { frame = rect(0, 0, 18, 18) title = "Copy" action = "copy:" target = @owner })",
        target);
    // Title, action and target are written on the button in the archive but read from its cell
    // here: the accessory cell must have taken them over.
    auto cell = std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->title(), "Copy");
    EXPECT_EQ(cell->action(), "copy:");
    EXPECT_EQ(cell->target(), target);
    EXPECT_TRUE(cell->imageCell());

    // Decoding the cell without its button goes through another initialiser, which must make the
    // image cell as well.
    auto archivedCell = objectFromArchive<VXTextFieldAccessoryButtonCell>(
        R"(VXTextFieldAccessoryButtonCell { title = "Reveal" })");
    EXPECT_EQ(archivedCell->title(), "Reveal");
    EXPECT_TRUE(archivedCell->imageCell()) << "made in every initialiser";
}

TEST_F(ArchivedControls, AGridCellFromAnArchiveBuildsTheSubcellsOfOneMadeInCode) {
    auto cell = objectFromArchive<VXDataTableGridViewCell>(R"(VXDataTableGridViewCell { stringValue = "row" })");
    auto made = VXDataTableGridViewCell::cell();
    // Both subcells are asserted before use, because a null text cell would crash the comparison
    // below instead of failing it.
    ASSERT_TRUE(cell->imageCell());
    ASSERT_TRUE(cell->textCell());
    EXPECT_EQ(cell->textCell()->className(), made->textCell()->className());
    EXPECT_EQ(cell->stringValue(), "row");
}

// The label is a composite: the string set on it must reach the inner text field, and the scroll
// view must have the frame that the constructor taking a frame gives it.
TEST_F(ArchivedControls, AScrollableLabelFromAnArchiveIsBuiltAsOneMadeWithAFrame) {
    auto label = objectFromArchive<VXScrollableLabel>("VXScrollableLabel { frame = rect(0, 0, 200, 60) }");
    auto made = create<VXScrollableLabel>(Rect{0, 0, 200, 60});
    ASSERT_TRUE(label->textField());
    ASSERT_TRUE(label->scrollView());
    EXPECT_EQ(label->scrollView()->frame(), made->scrollView()->frame());
    label->setStringValue("A long text");
    EXPECT_EQ(label->textField()->stringValue(), "A long text");
}
