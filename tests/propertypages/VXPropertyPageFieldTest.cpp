/*
 * Checks the base property page field: its defaults, its list of property names, the notifications
 * its setters send and the handler slots behind loading, saving, toggling and validating. The
 * steps that can fail take an error pointer and answer with a bool, so what a handler raises
 * reaches the caller as an error and not as an exception. One parameterized suite puts those steps
 * through the same two checks. The last cases cover fixed error texts and the factories, which
 * build a concrete kind and pass it to a configuration callback. Tests share no field, so handlers
 * and counts do not carry over.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDateTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDummyField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageErrors.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMarkerFields.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageSSHCiphersField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextViewField.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using Names = std::vector<std::string>;

// The domain "Test" and code 7 are what the step tests look for, to prove that the handler's own
// error came through and not a general one.
platform::ErrorPtr someError() { return platform::Error::make("Test", 7, "handler failed"); }

TEST(VXPropertyPageField, NewFieldHasTheDefaults) {
    auto field = platform::create<VXPropertyPageField>();
    EXPECT_TRUE(field->canToggleEnabled());
    EXPECT_TRUE(field->availableInBulkEditMode());
    // These flags all start false, unlike the two above, which start true. A new flag belongs in
    // this list if its default is off.
    for (bool flag : {field->focusField(), field->excludeFromSearch(), field->disabledIfDefaultSetting(),
                      field->isDefaultDisplayNameValidationEnabled(), field->isDefaultDisplayNameSaveEnabled(),
                      field->isDefaultComputerNameValidationEnabled(), field->isDefaultComputerNameSaveEnabled(),
                      field->isNewObject(), field->isRequired()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(field->propertyNames().empty());
    // The bulk-edit names start as absent, which is a different state from the empty list that
    // propertyNames starts with.
    EXPECT_FALSE(field->propertyNamesForBulkEdit());
    EXPECT_FALSE(field->labelText() || field->tooltipText() || field->bulkEditText());
    EXPECT_FALSE(field->image() || field->view() || field->labelView());
    for (bool has :
         {field->hasShouldLoadHandler(), field->hasLoadHandler(), field->hasDidLoadHandler(),
          field->hasShouldSaveHandler(), field->hasSaveHandler(), field->hasDidSaveHandler(),
          field->hasDidToggleEnabledHandler(), field->hasDidToggleReadOnlyHandler(), field->hasValidateHandler()})
        EXPECT_FALSE(has);
}

// One edit of the key list, from the list before it.
struct NamesEdit {
    std::string label;
    Names before;
    // Runs on a field that already holds the before list and has the counting handler installed.
    std::function<void(VXPropertyPageField&)> edit;
    Names after;
    // What propertyName has to return afterwards: the front of the list, or nothing when the list
    // is empty.
    std::optional<std::string> first;
};
void PrintTo(const NamesEdit& edit, std::ostream* out) { *out << edit.label; }

class PropertyNameEdits : public testing::TestWithParam<NamesEdit> {};

TEST_P(PropertyNameEdits, GiveTheListAndNotifyOnce) {
    const auto& edit = GetParam();
    auto field = platform::create<VXPropertyPageField>();
    // The starting list is assigned before the handler is installed. In the other order this
    // assignment would be counted and the expected count of one would be wrong.
    field->setPropertyNames(edit.before);
    int notifications = 0;
    field->setDidUpdatePropertyNamesHandler([&] { ++notifications; });
    edit.edit(*field);
    EXPECT_EQ(field->propertyNames(), edit.after);
    EXPECT_EQ(field->propertyName(), edit.first);
    EXPECT_EQ(notifications, 1);
}

// Setting a single name moves it to the front and keeps the order of the rest. With A, B, A, C and
// the name A, both old entries go, leaving B and C, and one A is put in front: A, B, C. An unknown
// D is simply added in front, and setting no name clears the whole list.
INSTANTIATE_TEST_SUITE_P(Edits, PropertyNameEdits,
                         testing::Values(NamesEdit{"existing name moves to the front without duplicates",
                                                   {"A", "B", "A", "C"},
                                                   [](VXPropertyPageField& f) { f.setPropertyName("A"); },
                                                   {"A", "B", "C"},
                                                   "A"},
                                         NamesEdit{"new name goes in front",
                                                   {"A", "B", "C"},
                                                   [](VXPropertyPageField& f) { f.setPropertyName("D"); },
                                                   {"D", "A", "B", "C"},
                                                   "D"},
                                         NamesEdit{"a later name moves forward",
                                                   {"A", "B", "C"},
                                                   [](VXPropertyPageField& f) { f.setPropertyName("C"); },
                                                   {"C", "A", "B"},
                                                   "C"},
                                         NamesEdit{"none empties the list",
                                                   {"D", "A"},
                                                   [](VXPropertyPageField& f) { f.setPropertyName(std::nullopt); },
                                                   {},
                                                   std::nullopt},
                                         NamesEdit{"assigning the same list still notifies",
                                                   {"A", "B"},
                                                   [](VXPropertyPageField& f) {
                                                       // The new list equals the old one and still counts
                                                       // as an update, so a listener cannot take a
                                                       // notification as proof of a change.
                                                       f.setPropertyNames({"A", "B"});
                                                   },
                                                   {"A", "B"},
                                                   "A"},
                                         NamesEdit{"in-place edit assigns once",
                                                   {"A"},
                                                   [](VXPropertyPageField& f) {
                                                       // The callback edits the whole list, and the field
                                                       // notifies once after it, however many changes the
                                                       // callback makes.
                                                       f.modifyPropertyNames(
                                                           [](Names& names) { names.push_back("B"); });
                                                   },
                                                   {"A", "B"},
                                                   "A"}),
                         testkit::NamedBy<&NamesEdit::label>());

TEST(VXPropertyPageField, AbandonedInPlaceEditChangesAndNotifiesNothing) {
    auto field = platform::create<VXPropertyPageField>();
    field->setPropertyNames({"A"});
    int notifications = 0;
    field->setDidUpdatePropertyNamesHandler([&] { ++notifications; });
    // The callback empties its list before it raises. The field still holds A afterwards, so the
    // edit works on a copy that is assigned only when the callback returns normally. The exception
    // passes straight through to the caller, unlike in the host steps below.
    EXPECT_THROW(field->modifyPropertyNames([](Names& names) {
        names.clear();
        platform::raise(someError());
    }),
                 platform::ErrorException);
    EXPECT_EQ(field->propertyNames(), Names{"A"});
    EXPECT_EQ(notifications, 0);
}

TEST(VXPropertyPageField, TheOtherNotifyingSettersFireOnEveryAssignment) {
    auto field = platform::create<VXPropertyPageField>();
    int canToggle = 0, bulkEdit = 0, bulkNames = 0;
    field->setDidUpdateCanToggleEnabledHandler([&] { ++canToggle; });
    field->setDidUpdateAvailableInBulkEditHandler([&] { ++bulkEdit; });
    field->setDidUpdatePropertyNamesForBulkEditHandler([&] { ++bulkNames; });
    // True is already the default, so neither of these two calls changes the value, and both are
    // counted.
    field->setCanToggleEnabled(true);
    field->setCanToggleEnabled(true);
    field->setAvailableInBulkEditMode(false);
    field->setPropertyNamesForBulkEdit(Names{"X"});
    // Going back to no bulk-edit names is an assignment like any other and brings the second
    // notification.
    field->setPropertyNamesForBulkEdit(std::nullopt);
    EXPECT_EQ(canToggle, 2);
    EXPECT_EQ(bulkEdit, 1);
    EXPECT_EQ(bulkNames, 2);
    // A cleared slot is not called again; other properties notify nobody.
    field->setDidUpdateCanToggleEnabledHandler(nullptr);
    field->setCanToggleEnabled(false);
    field->setExcludeFromSearch(true);
    EXPECT_EQ(canToggle, 2);
}

// The host-facing form of each step that can fail, over a field whose
// handler for that step raises.
struct HostStep {
    std::string label;
    // Installs a raising handler for the step in question and leaves the other slots empty.
    std::function<void(VXPropertyPageField&)> failWith;
    // Calls the step with the given error pointer, which may be null, and returns its answer.
    std::function<bool(VXPropertyPageField&, platform::ErrorPtr*)> run;
};
void PrintTo(const HostStep& step, std::ostream* out) { *out << step.label; }

class HostSteps : public testing::TestWithParam<HostStep> {
protected:
    VXDataContainerPtr container = std::make_shared<testkit::RecordingDataContainer>();
};

TEST_P(HostSteps, AnswerYesWithoutAHandlerAndLeaveTheErrorAlone) {
    auto field = platform::create<VXPropertyPageField>();
    // The error variable is filled beforehand. A step that cleared or replaced it on success would
    // be noticed, which an empty variable would not show.
    auto untouched = someError();
    platform::ErrorPtr error = untouched;
    EXPECT_TRUE(GetParam().run(*field, &error));
    EXPECT_EQ(error, untouched);
}

TEST_P(HostSteps, AnswerNoWithTheHandlersErrorOrDropItWhenThePointerIsNull) {
    auto field = platform::create<VXPropertyPageField>();
    GetParam().failWith(*field);
    platform::ErrorPtr error;
    EXPECT_FALSE(GetParam().run(*field, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "Test");
    EXPECT_EQ(error->code(), 7);
    // The same failing step runs again without a place for the error. It must still answer false
    // and must not write through the null pointer.
    EXPECT_FALSE(GetParam().run(*field, nullptr));
}

// The steps get null for both the field and the container. That is enough here, because the
// raising handler ignores its arguments and a step without a handler answers yes without looking
// at them.
const VXDataContainerPtr stepContainer = nullptr;
// The variadic generic lambda fits handlers with different parameters, so one definition serves
// loads, toggles and validation alike.
auto raising = [](const auto&...) { platform::raise(someError()); };

// Each entry pairs a handler slot with the step that calls it. Mixing the two up would make the
// step answer yes and fail the test. The should-steps are not listed, because they take no error
// pointer and have a test of their own.
INSTANTIATE_TEST_SUITE_P(
    Selectors, HostSteps,
    testing::Values(
        HostStep{"loadField", [](VXPropertyPageField& f) { f.onLoad(raising); },
                 [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.loadField(nullptr, stepContainer, e); }},
        HostStep{
            "didLoadField", [](VXPropertyPageField& f) { f.onDidLoad(raising); },
            [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.didLoadField(nullptr, stepContainer, e); }},
        HostStep{"saveField", [](VXPropertyPageField& f) { f.onSave(raising); },
                 [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.saveField(nullptr, stepContainer, e); }},
        HostStep{
            "didSaveField", [](VXPropertyPageField& f) { f.onDidSave(raising); },
            [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.didSaveField(nullptr, stepContainer, e); }},
        HostStep{
            "didToggleFieldEnabled", [](VXPropertyPageField& f) { f.onDidToggleEnabled(raising); },
            [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.didToggleFieldEnabled(nullptr, true, e); }},
        HostStep{
            "didToggleFieldReadOnly", [](VXPropertyPageField& f) { f.onDidToggleReadOnly(raising); },
            [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.didToggleFieldReadOnly(nullptr, true, e); }},
        HostStep{"validateField", [](VXPropertyPageField& f) { f.onValidate(raising); },
                 [](VXPropertyPageField& f, platform::ErrorPtr* e) { return f.validateField(nullptr, e); }}),
    testkit::NamedBy<&HostStep::label>());

TEST(VXPropertyPageField, ShouldStepsAnswerYesWithoutAHandlerAndTheHandlersAnswerWithOne) {
    auto field = platform::create<VXPropertyPageField>();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    EXPECT_TRUE(field->shouldLoadField(field, container));
    EXPECT_TRUE(field->shouldSaveField(field, container));
    VXPropertyPageFieldPtr seenField;
    VXDataContainerPtr seenContainer;
    // The handler keeps its arguments so the test can show that the field and container are passed
    // on as they are, and its false has to become the step's answer.
    field->onShouldLoad([&](const VXPropertyPageFieldPtr& f, const VXDataContainerPtr& c) {
        seenField = f;
        seenContainer = c;
        return false;
    });
    field->onShouldSave([](const auto&, const auto&) { return false; });
    EXPECT_FALSE(field->shouldLoadField(field, container));
    EXPECT_FALSE(field->shouldSaveField(field, container));
    EXPECT_EQ(seenField, field);
    EXPECT_EQ(seenContainer, container);
}

TEST(VXPropertyPageField, AHandlerThatReplacesItselfFinishesItsRun) {
    auto field = platform::create<VXPropertyPageField>();
    std::string seen;
    // The text lives in the closure itself. Clearing the slot from inside the handler drops the
    // field's reference to that closure, so the field must keep the running handler alive until it
    // returns. Otherwise the next read of text would touch destroyed memory.
    field->onLoad([&, text = std::string("first run")](const auto& f, const auto&) {
        f->onLoad(nullptr);
        seen = text;  // the closure's own state is still alive here
    });
    EXPECT_TRUE(field->loadField(field, nullptr, nullptr));
    EXPECT_EQ(seen, "first run");
    // The slot stays empty after the run, so the handler kept alive for the call is not put back
    // over the replacement.
    EXPECT_FALSE(field->hasLoadHandler());
}

TEST(VXPropertyPageErrors, CarryTheirFixedTexts) {
    // The conversion gives each enumerator its own code, 0 here and 1 for the next, together with
    // its fixed text. Reordering the enumerators could change codes that callers compare.
    auto accessor = platform::errorFrom(VXPropertyPageErrors::propertyAccessorNil);
    EXPECT_EQ(accessor->domain(), "OrvexSDKKit.VXPropertyPageErrors");
    EXPECT_EQ(accessor->code(), 0);
    EXPECT_EQ(accessor->localizedDescription(), "Failed to get property accessor.");
    auto options = platform::errorFrom(VXPropertyPageErrors::optionsNil);
    EXPECT_EQ(options->code(), 1);
    EXPECT_EQ(options->localizedDescription(), "Failed to get options from data container.");
}

TEST(VXPropertyPageFieldFactories, MakeTheKindAndHandItToTheConfiguration) {
    auto text = VXPropertyPageField::stringText([](auto& f) { f.setPropertyName("Name"); });
    EXPECT_EQ(text->propertyName(), "Name");
    // The plain factories make a field without a control, so the page has to set the view itself.
    // The variants with a view bring their own.
    EXPECT_FALSE(text->view());
    auto date = VXPropertyPageField::dateText([](auto& f) { f.setLabelText("When"); });
    EXPECT_EQ(date->labelText(), "When");
    // The date format is there without being configured, so a field that only sets its label still
    // has a pattern to work with.
    EXPECT_EQ(date->dateFormat(), "dd.MM.yyyy HH:mm:ss");
    // Null is accepted as the configuration and leaves the new field with its defaults. The class
    // name shows that each factory makes its own kind.
    EXPECT_EQ(VXPropertyPageField::int32Text(nullptr)->className(), "VXPropertyPageInt32TextField");
    EXPECT_EQ(VXPropertyPageField::stringTextView(nullptr)->className(), "VXPropertyPageStringTextViewField");
    EXPECT_EQ(VXPropertyPageField::dummy(nullptr)->className(), "VXPropertyPageDummyField");
    EXPECT_EQ(VXPropertyPageField::checkBox(nullptr)->className(), "VXPropertyPageCheckBoxField");
    EXPECT_EQ(VXPropertyPageField::comboBox(nullptr)->placeholderText(), "");
    EXPECT_EQ(VXPropertyPageField::button(nullptr)->className(), "VXPropertyPageButtonField");
    // The two marker kinds are not implementable: the hosting controller
    // leaves them out.
    VXPropertyPageFieldPtr notes = VXPropertyPageField::notes(nullptr);
    VXPropertyPageFieldPtr slider = VXPropertyPageField::slider(nullptr);
    VXPropertyPageFieldPtr sortSettings = VXPropertyPageField::sortSettings(nullptr);
    VXPropertyPageFieldPtr colorPanel = VXPropertyPageField::colorPanelButton(nullptr);
    // The class name is added to the message because the four kinds share one check, and a failure
    // would otherwise not tell which of them it was.
    for (const auto& marker : {notes, slider, sortSettings, colorPanel})
        EXPECT_FALSE(std::dynamic_pointer_cast<VXImplementablePropertyPageField>(marker)) << marker->className();
    // The pointer is first converted to the base type, so the cast has to find the implementable
    // class at run time, just as it does for the markers above.
    EXPECT_TRUE(std::dynamic_pointer_cast<VXImplementablePropertyPageField>(VXPropertyPageFieldPtr(text)));
}

}  // namespace
