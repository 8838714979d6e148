// The colour field between its three properties and a real colour picker
// button: what a load selects and which colours the inherit entry shows,
// what a save writes for each kind of choice, and that a refused write
// leaves none of the three keys changed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/palettes/VXColorManager.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageColorButtonField.h>

#include "palettes/ui/ColorUITestSupport.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

using namespace platform;
using testing::Return;
using Type = VXColorPickerSelectionType;

namespace {

// Stands in for real translations. The brackets around a plain key show that a text went through
// localize, while the two format variants return the key bare and drop their arguments.
class SourceTextLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    std::string localize(const std::string& key) override { return "[" + key + "]"; }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

ColorPtr hex(const char* text) { return vx_colorWithHexString(text); }
// Writes a missing colour as "none", so that it cannot be mistaken for black in a comparison.
std::string hexOf(const ColorPtr& color) { return color ? vx_hexString(*color, false) : "none"; }

// Builds a palette from pairs of name and colour. The colours end up with full names made of both
// parts, such as "Office.Red", which is the form stored under "ColorName".
VXColorPalettePtr palette(const std::string& name, const std::vector<std::pair<std::string, ColorPtr>>& colors) {
    auto result = std::make_shared<VXColorPalette>(name, true, false);
    for (const auto& [colorName, color] : colors) result->addColor(std::make_shared<VXColor>(colorName, color));
    return result;
}

// What the three keys hold; none where a key has no value.
struct Stored {
    std::optional<std::string> name;
    std::optional<std::string> color;
    std::optional<bool> fromParent;
};

// Two interface palettes in the shared colour manager, put back afterwards;
// "Office.Teal" has a dark variant.
class ColorField : public colouruitests::ColorUITest {
protected:
    // The shared palettes are read before they are replaced, since TearDown has to put them back.
    // The field is tied to the button through setView before its implementation is made.
    void SetUp() override {
        // Serves the fields that are made with a null localizer and fetch one from the services.
        ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
        office->colorNamed("Teal")->setDarkColor(hex("#003333"));
        earlierPalettes = VXColorManager::shared()->colorPalettes();
        VXColorManager::shared()->setColorPalettes(palettes);
        field = VXPropertyPageField::colorButton(localizer,
                                                 [&](VXPropertyPageColorButtonField& f) { f.setView(button); });
        impl = field->makeImplementation();
    }
    // Undoes SetUp before the base class cleans up. The mock is not owned by the fixture, so its
    // default action, which holds this test's localizer, has to be cleared here.
    void TearDown() override {
        VXColorManager::shared()->setColorPalettes(earlierPalettes);
        testing::Mock::VerifyAndClear(services.localization.get());
        colouruitests::ColorUITest::TearDown();
    }

    // Both helpers read the container member at the time of the call, so a test can swap in
    // another container between two loads.
    bool load(ErrorPtr* error = nullptr) { return impl->loadField(impl, container, error); }
    bool save(ErrorPtr* error = nullptr) { return impl->saveField(impl, container, error); }
    // Skips what is not set, leaving that key absent. An empty string is written, and the field
    // treats the two differently: an empty name loads, an absent one fails the load.
    static void store(testkit::RecordingDataContainer& into, const Stored& stored) {
        if (stored.name) into.setValue("ColorName", *stored.name);
        if (stored.color) into.setValue("Color", *stored.color);
        if (stored.fromParent) into.setValue("ColorFromParent", *stored.fromParent);
    }
    // Compares against filled optionals, so a key that was never written does not pass for an
    // empty text or a false flag.
    void expectStored(const std::string& name, const std::string& color, bool fromParent) const {
        EXPECT_EQ(container->value("ColorName"), std::optional<testkit::DataValue>(name));
        EXPECT_EQ(container->value("Color"), std::optional<testkit::DataValue>(color));
        EXPECT_EQ(container->value("ColorFromParent"), std::optional<testkit::DataValue>(fromParent));
    }
    // The user opens the list and clicks one entry.
    void userPicks(const IndexPath& path) {
        button->performClick();
        // Gives the popover time to come up, because its window and the list's layout are needed
        // next.
        RunLoop::main().runFor(0.15);
        auto& list = *button->colorPickerViewController()->collectionView();
        auto popoverWindow = button->colorPickerPopover()->popoverWindow();
        popoverWindow->makeKeyWindow();
        const auto frame = list.frameForItemAtIndexPath(path);
        // Converting to a null view gives window coordinates, which is what the mouse events are
        // sent with. The middle of the item's frame is certain to hit it.
        const auto at = list.convertPointToView({frame.midX(), frame.midY()}, nullptr);
        popoverWindow->sendEvent(*mouse(Event::Type::leftMouseDown, at));
        popoverWindow->sendEvent(*mouse(Event::Type::leftMouseUp, at));
    }

    testkit::MainLoopVirtualClock clock;
    testkit::MockServices& services = testkit::publishedMockServices();
    std::shared_ptr<VXLocalizer> localizer = std::make_shared<SourceTextLocalizer>();
    // The members below are initialised in the order they are declared: the collection needs both
    // palettes, and the window needs the button, so these must not be moved after their users.
    VXColorPalettePtr office = palette("Office", {{"Red", hex("#FF0000")}, {"Teal", hex("#008080")}});
    VXColorPalettePtr nature = palette("Nature", {{"Moss", hex("#556B2F")}, {"Sky", hex("#87CEEB")}});
    VXColorPaletteCollectionPtr palettes = std::make_shared<VXColorPaletteCollection>(
        std::vector<VXColorPalettePtr>{office, nature});
    VXColorPaletteCollectionPtr earlierPalettes;
    VXColorPickerButtonPtr button = create<VXColorPickerButton>(Rect{0, 0, 22, 22});
    std::shared_ptr<Window> window = windowWith(button, {20, 20, 22, 22});
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();
    std::shared_ptr<VXPropertyPageColorButtonField> field;
    // Handed to its own methods as the first argument as well, as load and save do.
    VXPropertyPageFieldImplPtr impl;
};

// The label and tooltip end in an ellipsis, while the bulk edit text is the same word without it.
TEST_F(ColorField, TheDescriptionNamesItsThreeKeysAndTheColorTexts) {
    EXPECT_EQ(field->propertyNames(), (std::vector<std::string>{"Color", "ColorName", "ColorFromParent"}));
    EXPECT_EQ(field->labelText(), "[Color]\u2026");
    EXPECT_EQ(field->tooltipText(), "[Color]\u2026");
    EXPECT_EQ(field->bulkEditText(), "[Color]");
    EXPECT_EQ(VXPropertyPageField::colorButton(nullptr)->bulkEditText(), "[Color]");  // the registry's localizer
}

struct LoadCase {
    std::string label;
    Stored stored;
    Type type;
    std::string paletteColor;  // the selected palette colour's full name
    // Checked in each case, even when another entry is the selected one.
    std::string customColor;   // what the button holds for the custom entry
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.label; }

class ColorFieldLoading : public ColorField, public testing::WithParamInterface<LoadCase> {};

// Stores the case's three values, loads, and then looks at the selection and, apart from it, at
// the colour kept for the custom entry.
TEST_P(ColorFieldLoading, SelectsTheStoredChoice) {
    const auto& c = GetParam();
    store(*container, c.stored);
    bool didLoad = false;
    field->onDidLoad([&](auto&, auto&) { didLoad = true; });
    ASSERT_TRUE(load());
    EXPECT_TRUE(didLoad);
    const auto selection = button->selection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->selectionType(), c.type);
    if (c.type == Type::paletteColor) {
        EXPECT_EQ(selection->colorPaletteColor()->fullName(), c.paletteColor);
        // The palette has to be the one the colour itself refers to, not just one with the same
        // name.
        EXPECT_EQ(selection->colorPalette(), selection->colorPaletteColor()->colorPalette());
    }
    if (c.type == Type::custom) {
        EXPECT_EQ(hexOf(selection->customColor()), c.customColor);
    }
    // Outside the branch on purpose: a stored text also fills the custom entry when a palette
    // colour or the parent's colour is selected.
    EXPECT_EQ(hexOf(button->customColor()), c.customColor);
}

// The flag goes first, then a name found in the palettes, then a readable colour text, and
// otherwise the choice is automatic. With "Office.Red" and "#00FF00" the name selects the red, and
// the green just fills the custom entry. Without a readable text that entry is black, so "red",
// which is not a hex text, gives automatic and "#000000".
INSTANTIATE_TEST_SUITE_P(
    Stored, ColorFieldLoading,
    testing::Values(
        LoadCase{"AllEmpty", {"", "", false}, Type::automatic, "", "#000000"},
        LoadCase{"NoFlagStored", {"", "", std::nullopt}, Type::automatic, "", "#000000"},
        LoadCase{"AnUnknownNameWithAColorText", {"Office.Nope", "#12AB9F", false}, Type::custom, "", "#12AB9F"},
        LoadCase{"APaletteColorWinsOverADifferentText",
                 {"Office.Red", "#00FF00", false},
                 Type::paletteColor,
                 "Office.Red",
                 "#00FF00"},
        LoadCase{"APaletteColorWithoutText", {"Nature.Sky", "", false}, Type::paletteColor, "Nature.Sky", "#000000"},
        LoadCase{"TheParentsColorWinsOverAName", {"Office.Red", "#FF0000", true}, Type::inherit, "", "#FF0000"},
        LoadCase{"AnUnreadableTextIsNoColor", {"", "red", false}, Type::automatic, "", "#000000"},
        LoadCase{"ALowerCaseText", {"", "#ab12cd", false}, Type::custom, "", "#AB12CD"}),
    testkit::NamedBy<&LoadCase::label>());

TEST_F(ColorField, ALoadPreparesTheButtonsTextsPalettesAndAutomaticColors) {
    store(*container, {"", "", false});
    // Set to the opposite first, so that the true below can come only from the load.
    button->setRefusesFirstResponder(false);
    ASSERT_TRUE(load());
    EXPECT_TRUE(button->refusesFirstResponder());
    EXPECT_EQ(button->toolTip(), "[Color]\u2026");
    EXPECT_EQ(button->localizedTextAutomatic(), "[Automatic]");
    EXPECT_EQ(button->localizedTextInheritColor(), "[Use Color from Parent Folder]");
    EXPECT_EQ(button->localizedTextCustomColor(), "[Custom Color]");
    EXPECT_EQ(button->localizedTextSelectCustomColor(), "[Select Custom Color]");
    EXPECT_EQ(button->colorPalettes(), palettes);
    EXPECT_EQ(hexOf(button->automaticColor()), "#000000");
    EXPECT_EQ(hexOf(button->automaticDarkColor()), "#FFFFFF");
    // Without a parent the inherit entry shows black, and white in dark.
    EXPECT_EQ(hexOf(button->inheritedColor()), "#000000");
    EXPECT_EQ(hexOf(button->inheritedDarkColor()), "#FFFFFF");

    // With no palettes in the manager the button is given an empty collection, not null, and the
    // load still succeeds.
    VXColorManager::shared()->setColorPalettes(nullptr);
    ASSERT_TRUE(load());
    ASSERT_TRUE(button->colorPalettes());
    EXPECT_TRUE(button->colorPalettes()->colorPalettes().empty());
}

// What the parent stores, and the light and dark colours the inherit entry should then show.
struct ParentCase {
    std::string label;
    Stored parent;
    std::string inherited;
    std::string inheritedDark;
};

void PrintTo(const ParentCase& c, std::ostream* out) { *out << c.label; }

class ColorFieldParent : public ColorField, public testing::WithParamInterface<ParentCase> {};

// The parent's colours are worked out from its own name and text, while the object's true flag
// makes inherit the selected entry.
TEST_P(ColorFieldParent, GivesTheInheritEntryTheParentsColors) {
    const auto& c = GetParam();
    auto parent = std::make_shared<testkit::RecordingDataContainer>();
    store(*parent, c.parent);
    container->setParent(parent);
    // Name and text are left empty here, so the colours seen below cannot come from the object
    // itself.
    store(*container, {"", "", true});
    ASSERT_TRUE(load());
    EXPECT_EQ(hexOf(button->inheritedColor()), c.inherited);
    EXPECT_EQ(hexOf(button->inheritedDarkColor()), c.inheritedDark);
    EXPECT_EQ(button->selection()->selectionType(), Type::inherit);
}

// A known palette name wins over the parent's text: "Office.Teal" gives "#008080" and its dark
// variant "#003333", and "#123456" is ignored. Without a dark variant, or with a text alone, the
// dark colour is white. If neither name nor text can be used, the pair is black and white.
INSTANTIATE_TEST_SUITE_P(
    Parents, ColorFieldParent,
    testing::Values(ParentCase{"AColorTextAndAnUnknownName", {"Office.Nope", "#FF0000", false}, "#FF0000", "#FFFFFF"},
                    ParentCase{
                        "APaletteColorWithADarkVariant", {"Office.Teal", "#123456", false}, "#008080", "#003333"},
                    ParentCase{"APaletteColorWithoutOne", {"Nature.Moss", "", false}, "#556B2F", "#FFFFFF"},
                    ParentCase{"NeitherUsable", {"", "nothing", false}, "#000000", "#FFFFFF"}),
    testkit::NamedBy<&ParentCase::label>());

// Names the one key whose read fails, and whether it fails in the parent or in the object itself.
struct FailedRead {
    std::string label;
    bool ofParent;
    std::string key;
};

void PrintTo(const FailedRead& c, std::ostream* out) { *out << c.label; }

class ColorFieldFailedRead : public ColorField, public testing::WithParamInterface<FailedRead> {};

// The texts and palettes are already given; the colours and the selection
// stay as they were.
TEST_P(ColorFieldFailedRead, EndsTheLoadBeforeTheSelectionChanges) {
    const auto& c = GetParam();
    auto parent = std::make_shared<testkit::RecordingDataContainer>();
    // Red, so that an inherit entry that had already taken the parent's colour would differ from
    // the black expected at the end.
    store(*parent, {"", "#FF0000", false});
    container->setParent(parent);
    // Both objects hold complete, loadable values, which leaves the planted failure as the one
    // reason for the load to fail.
    store(*container, {"Office.Red", "#FF0000", false});
    (c.ofParent ? parent : container)->failReads(c.key, Error::make("Store", 5, "unreadable"));
    bool didLoad = false;
    field->onDidLoad([&](auto&, auto&) { didLoad = true; });
    ErrorPtr error;
    EXPECT_FALSE(load(&error));
    ASSERT_TRUE(error);
    // The caller gets the store's own error, recognised by its code.
    EXPECT_EQ(error->code(), 5);
    EXPECT_FALSE(didLoad);
    // The button was never given a selection, so staying as it was means having none.
    EXPECT_FALSE(button->selection());
    EXPECT_EQ(hexOf(button->inheritedColor()), "#000000");
    EXPECT_EQ(button->colorPalettes(), palettes);
    EXPECT_EQ(button->localizedTextAutomatic(), "[Automatic]");
}

INSTANTIATE_TEST_SUITE_P(Keys, ColorFieldFailedRead,
                         testing::Values(FailedRead{"Name", false, "ColorName"}, FailedRead{"Color", false, "Color"},
                                         FailedRead{"ParentsName", true, "ColorName"},
                                         FailedRead{"ParentsColor", true, "Color"}),
                         testkit::NamedBy<&FailedRead::label>());

// Like every field's read, a value the object does not have fails the load;
// only the flag may be missing.
TEST_F(ColorField, AMissingNameOrColorFailsTheLoad) {
    container->setValue("Color", "#FF0000");
    EXPECT_FALSE(load());
    container->setValue("ColorName", "");
    ASSERT_TRUE(load());
    auto empty = std::make_shared<testkit::RecordingDataContainer>();
    empty->setValue("ColorName", "Office.Red");
    // A fresh container is needed because the first one already holds a colour.
    container = empty;
    EXPECT_FALSE(load());
}

// The container is empty, which would fail the ordinary load. Here it succeeds without a single
// call to the container, and the did-load handler still runs after the load handler.
TEST_F(ColorField, ALoadHandlerTakesThePlaceOfTheBinding) {
    std::vector<std::string> steps;
    field->onLoad([&](auto&, auto&) { steps.push_back("load"); });
    field->onDidLoad([&](auto&, auto&) { steps.push_back("did-load"); });
    ASSERT_TRUE(load());
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "did-load"}));
    EXPECT_TRUE(container->calls().empty());
    EXPECT_FALSE(button->selection());
}

// The label does double duty: it names the test and tells selectionFor which selection to make.
struct SaveCase {
    std::string label;
    std::string name;
    std::string color;
    bool fromParent;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.label; }

class ColorFieldSaving : public ColorField, public testing::WithParamInterface<SaveCase> {
protected:
    // Maps a case's label to a selection. A label that matches no branch ends at the last return,
    // a custom choice without a colour, so a new case needs a branch of its own.
    VXColorPickerSelectionPtr selectionFor(const std::string& label) {
        using Selection = VXColorPickerSelection;
        if (label == "Automatic") return Selection::automaticColorSelection();
        if (label == "Inherit") return Selection::inheritColorSelection();
        if (label == "PaletteColor") return Selection::selectionWithColor(office->colorNamed("Red"), office);
        if (label == "PaletteColorInTheLightAppearance")
            return Selection::selectionWithColor(office->colorNamed("Teal"), office);
        if (label == "CustomColor") return Selection::selectionWithCustomColor(hex("#FF8000"));
        return Selection::selectionWithCustomColor(nullptr);
    }
};

TEST_P(ColorFieldSaving, WritesTheFlagTheNameAndTheColor) {
    const auto& c = GetParam();
    // Old texts and the opposite flag are stored first, so a key the save left out would show up
    // as a wrong value.
    store(*container, {"Old.Name", "#999999", !c.fromParent});
    button->setSelection(selectionFor(c.label));
    ASSERT_TRUE(save());
    expectStored(c.name, c.color, c.fromParent);
}

// A name is written for palette colours alone. Automatic and a custom choice without a colour both
// store two empty texts and a false flag, so the stored values do not tell them apart; inherit
// differs from them just by the flag.
INSTANTIATE_TEST_SUITE_P(Choices, ColorFieldSaving,
                         testing::Values(SaveCase{"Automatic", "", "", false}, SaveCase{"Inherit", "", "", true},
                                         SaveCase{"PaletteColor", "Office.Red", "#FF0000", false},
                                         SaveCase{"PaletteColorInTheLightAppearance", "Office.Teal", "#008080", false},
                                         SaveCase{"CustomColor", "", "#FF8000", false},
                                         SaveCase{"CustomWithoutAColor", "", "", false}),
                         testkit::NamedBy<&SaveCase::label>());

// Teal has the light colour "#008080" and the dark one "#003333". With the button in the dark
// appearance the dark one goes into "Color", while the name stays the same.
TEST_F(ColorField, APaletteColorIsStoredAsTheViewShowsIt) {
    store(*container, {"", "", false});
    button->setAppearance(Appearance::named(Appearance::darkAqua));
    button->setSelection(VXColorPickerSelection::selectionWithColor(office->colorNamed("Teal"), office));
    ASSERT_TRUE(save());
    expectStored("Office.Teal", "#003333", false);
}

TEST_F(ColorField, APaletteColorWhosePaletteIsGoneKeepsOnlyItsOwnName) {
    store(*container, {"", "", false});
    auto lost = std::make_shared<VXColor>("Lost", hex("#101010"));
    // The palette is a temporary and is gone at the end of this statement, since the colour does
    // not keep it alive. The assertion below makes sure of that before the save is tried.
    palette("Gone", {})->addColor(lost);
    ASSERT_FALSE(lost->colorPalette());
    button->setSelection(VXColorPickerSelection::selectionWithColor(lost, nullptr));
    ASSERT_TRUE(save());
    // With no palette the part before the dot is empty, but the dot remains.
    expectStored(".Lost", "#101010", false);
}

// The order the host's readers see: the inherit choice clears the name and
// colour before it sets the flag.
TEST_F(ColorField, TheInheritChoiceClearsBeforeItSetsTheFlag) {
    store(*container, {"Office.Red", "#FF0000", false});
    button->setSelection(VXColorPickerSelection::inheritColorSelection());
    // Forgets the calls made so far, so that the list below holds just those of the save.
    container->clearCalls();
    ASSERT_TRUE(save());
    // Calls with a value are the writes. The save also reads the earlier values, and those calls
    // are not part of the order checked here.
    std::vector<testkit::DataContainerCall> writes;
    for (const auto& call : container->calls())
        if (call.value) writes.push_back(call);
    // The flag is written twice: false at first, then true once both texts are empty. A reader
    // that looks in between does not find a true flag next to the old name or colour.
    const std::vector<testkit::DataContainerCall> expected{
        {"setBool:forKey:error:", "ColorFromParent", testkit::DataValue(false), nullptr},
        {"setString:forKey:error:", "ColorName", testkit::DataValue(std::string()), nullptr},
        {"setString:forKey:error:", "Color", testkit::DataValue(std::string()), nullptr},
        {"setBool:forKey:error:", "ColorFromParent", testkit::DataValue(true), nullptr},
    };
    EXPECT_EQ(writes, expected);
}

// The text is made anew from the loaded colour, not kept as it was read, so "#ab12cd" comes back
// as "#AB12CD".
TEST_F(ColorField, ALoadedChoiceIsSavedBackInUpperCase) {
    store(*container, {"", "#ab12cd", false});
    ASSERT_TRUE(load());
    ASSERT_TRUE(save());
    expectStored("", "#AB12CD", false);
}

// Goes the whole way from load through real mouse events to save, with a second pick on the same
// button replacing the first.
TEST_F(ColorField, TheUsersPickInTheListIsWhatIsSaved) {
    store(*container, {"Office.Red", "#FF0000", false});
    ASSERT_TRUE(load());
    // The palettes follow section 0, which holds entries such as inherit, so section 2 is Nature.
    userPicks({2, 0});  // the second palette's first colour
    ASSERT_TRUE(save());
    expectStored("Nature.Moss", "#556B2F", false);

    userPicks({0, 1});  // the parent folder's colour
    ASSERT_TRUE(save());
    expectStored("", "", true);
}

// Saving reads the earlier values too, but unlike a load it accepts that they are missing.
TEST_F(ColorField, AnObjectWithoutTheKeysSavesAChoice) {
    button->setSelection(VXColorPickerSelection::selectionWithColor(office->colorNamed("Red"), office));
    ASSERT_TRUE(save());
    expectStored("Office.Red", "#FF0000", false);
}

// The key whose write is refused, and whether the inherit choice or a palette colour is being
// saved.
struct WriteFailure {
    std::string label;
    std::string key;
    bool inherit;
};

void PrintTo(const WriteFailure& c, std::ostream* out) { *out << c.label; }

class ColorFieldWriteFailure : public ColorField, public testing::WithParamInterface<WriteFailure> {};

// The stored values differ from what either choice would write, so a key left half changed is
// noticed. In the inherit case the flag and the name are written before the colour is refused, so
// both have to be put back.
TEST_P(ColorFieldWriteFailure, LeavesNoneOfTheThreeKeysChanged) {
    const auto& c = GetParam();
    store(*container, {"Nature.Sky", "#87CEEB", true});
    button->setSelection(c.inherit ? VXColorPickerSelection::inheritColorSelection()
                                   : VXColorPickerSelection::selectionWithColor(office->colorNamed("Red"), office));
    container->failWrites(c.key, Error::make("Store", 9, "read-only"));
    bool didSave = false;
    field->onDidSave([&](auto&, auto&) { didSave = true; });
    ErrorPtr error;
    EXPECT_FALSE(save(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 9);
    // The did-save handler is kept for saves that went through.
    EXPECT_FALSE(didSave);
    expectStored("Nature.Sky", "#87CEEB", true);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColorFieldWriteFailure,
                         testing::Values(WriteFailure{"Flag", "ColorFromParent", false},
                                         WriteFailure{"Name", "ColorName", false},
                                         WriteFailure{"Color", "Color", false},
                                         WriteFailure{"ColorOfTheInheritChoice", "Color", true}),
                         testkit::NamedBy<&WriteFailure::label>());

// The earlier values are what a refused write is undone with, so they are read before the first
// write. If that read fails, the save ends there.
TEST_F(ColorField, AFailedReadOfTheEarlierValuesWritesNothing) {
    store(*container, {"", "", false});
    button->setSelection(VXColorPickerSelection::automaticColorSelection());
    container->failReads("ColorName", Error::make("Store", 4, "unreadable"));
    // Needed because the checks below look for write calls, and those must come from the save
    // alone.
    container->clearCalls();
    EXPECT_FALSE(save());
    EXPECT_TRUE(container->callsOf("setString:forKey:error:").empty());
    EXPECT_TRUE(container->callsOf("setBool:forKey:error:").empty());
}

// Nothing chosen counts as success, not failure, but the handler is not told and the container is
// not even read.
TEST_F(ColorField, AButtonWithoutASelectionSavesNothing) {
    bool didSave = false;
    field->onDidSave([&](auto&, auto&) { didSave = true; });
    ASSERT_TRUE(save());
    EXPECT_FALSE(didSave);
    EXPECT_TRUE(container->calls().empty());
}

// The two toggles act on the same enabled state of the button, and the later call decides:
// read-only turns it off, and enabling it turns it on again although read-only was not taken back.
TEST_F(ColorField, ReadOnlyDisablesTheButtonAndTellsTheHandler) {
    std::vector<bool> readOnly, enabled;
    field->onDidToggleReadOnly([&](auto&, bool flag) { readOnly.push_back(flag); });
    field->onDidToggleEnabled([&](auto&, bool flag) { enabled.push_back(flag); });
    ASSERT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(impl->didToggleFieldEnabled(impl, true, nullptr));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(readOnly, std::vector<bool>{true});
    EXPECT_EQ(enabled, std::vector<bool>{true});
}

TEST_F(ColorField, WithAnotherControlNothingHappens) {
    auto other = std::make_shared<TextField>(Rect{0, 0, 50, 22});
    // The view is replaced after the implementation was made, so the control has to be looked up
    // at each call and checked for being a colour picker button.
    field->setView(other);
    int handled = 0;
    field->onDidToggleReadOnly([&](auto&, bool) { ++handled; });
    field->onDidLoad([&](auto&, auto&) { ++handled; });
    field->onDidSave([&](auto&, auto&) { ++handled; });
    // The calls report success even though they do nothing. The text field stays enabled, no
    // handler runs and the container is left alone.
    ASSERT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    ASSERT_TRUE(load());
    ASSERT_TRUE(save());
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(container->calls().empty());
}

// EXPECT_DEATH runs the statement in a child process and matches the text against what it prints,
// so changing the message breaks this test.
TEST(ColorFieldDeathTest, TheFieldCannotBeMadeWithoutALocalizer) {
    EXPECT_DEATH(create<VXPropertyPageColorButtonField>(), "must be created with a localizer");
}

// Does without the fixture, because ColorField publishes mock services and this needs a process
// that has none. googletest runs suites whose names end in DeathTest before the others, so the
// suite's name matters.
TEST(ColorFieldDeathTest, TheRegistrysLocalizerNeedsTheRegistry) {
    EXPECT_DEATH(VXPropertyPageField::colorButton(nullptr),
                 "VXSDKServices.shared was accessed before it was configured");
}

}  // namespace
