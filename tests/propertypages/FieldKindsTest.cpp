// What each kind's implementation does beyond the shared binding order:
// the reflections of the implementation base, and each control's own rules.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/platform/ui/controls/DatePicker.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDatePickerField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDummyField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageSSHCiphersField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextViewField.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

// Without an argument the control is null and its type falls back to a plain view, which gives a
// field that has no control.
template <class Field, class Control = platform::View>
std::shared_ptr<Field> fieldOn(std::shared_ptr<Control> control = nullptr) {
    auto field = platform::create<Field>();
    field->setView(std::move(control));
    return field;
}

platform::TextFieldPtr label(const std::string& text) {
    auto label = platform::TextField::labelWithString(text);
    // A regular font to begin with, so that `isBold` reports what the implementation did.
    label->setFont(platform::Font::systemFont(13));
    return label;
}

// The cast is unchecked, so pass a text field only.
bool isBold(const platform::ViewPtr& view) {
    return std::static_pointer_cast<platform::TextField>(view)->font()->traits().bold;
}

// --- The implementation base ---

TEST(VXPropertyPageFieldImpl, TheLabelIsBoldExactlyWhileTheFieldIsRequired) {
    auto field = fieldOn<VXPropertyPageStringTextField>(std::make_shared<platform::TextField>());
    field->setLabelView(label("Name"));
    field->setIsRequired(true);
    // The required flag was set on the description beforehand; making the implementation applies
    // it to the label.
    auto impl = field->makeImplementation();
    EXPECT_TRUE(isBold(field->labelView()));
    // Through the implementation the change reaches both the label's font and the description's
    // flag.
    impl->setIsRequired(false);
    EXPECT_FALSE(isBold(field->labelView()));
    EXPECT_FALSE(field->isRequired());
    impl->setIsRequired(true);
    // A label that arrives later takes on the current required state, although it was made with a
    // regular font.
    impl->setLabelView(label("Other"));
    EXPECT_TRUE(isBold(field->labelView()));
    // Setting it on the plain description changes no view.
    field->setIsRequired(false);
    // The description now says the field is not required, yet the label stays bold until an
    // implementation restyles it.
    EXPECT_TRUE(isBold(field->labelView()));
}

TEST(VXPropertyPageFieldImpl, LabelTextIsTheLabelsTextAndBulkEditTextFollowsIt) {
    auto field = fieldOn<VXPropertyPageStringTextField>(std::make_shared<platform::TextField>());
    field->setLabelView(label(""));
    field->setLabelText("Host name");
    auto impl = field->makeImplementation();
    // The text is changed behind the implementation's back, to show that it reads the label itself
    // and keeps no copy.
    std::static_pointer_cast<platform::TextField>(field->labelView())->setStringValue("Changed");
    EXPECT_EQ(impl->labelText(), "Changed");
    // Bulk edit text falls back on the label's text until it is given one of its own.
    EXPECT_EQ(impl->bulkEditText(), "Changed");
    impl->setBulkEditText("Bulk");
    EXPECT_EQ(impl->bulkEditText(), "Bulk");
    // No text empties the label, while the description keeps the text it was configured with.
    impl->setLabelText(std::nullopt);
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(field->labelView())->stringValue(), "");
    EXPECT_EQ(field->labelText(), "Host name");

    // With a label view that cannot hold text, reading gives nothing and writing has no effect.
    field->setLabelView(std::make_shared<platform::View>());
    EXPECT_FALSE(impl->labelText());
    impl->setLabelText("ignored");
    EXPECT_FALSE(impl->labelText());
}

TEST(VXPropertyPageFieldImpl, TheToolTipGoesOnTheControlAndAFieldWithoutOneIsAccepted) {
    auto control = std::make_shared<platform::TextField>();
    auto field = fieldOn<VXPropertyPageStringTextField>(control);
    field->setTooltipText("The computer's name");
    auto impl = field->makeImplementation();
    EXPECT_EQ(control->toolTip(), "The computer's name");
    impl->setTooltipText("Another");
    EXPECT_EQ(impl->tooltipText(), "Another");
    // The implementation reads and writes the control's tool tip. The description's text was its
    // starting value and does not change with it.
    EXPECT_EQ(field->tooltipText(), "The computer's name");

    // This field has no control at all, so there is nowhere to put a tool tip; setting one must
    // still be accepted.
    auto bare = platform::create<VXPropertyPageStringTextField>();
    bare->setTooltipText("tip");
    auto bareImpl = bare->makeImplementation();
    EXPECT_FALSE(bareImpl->tooltipText());
    bareImpl->setTooltipText("still nothing");
}

TEST(VXPropertyPageFieldImpl, ForwardsPropertiesSoTheDescriptionsNotificationsFire) {
    auto field = fieldOn<VXPropertyPageButtonField>();
    int updates = 0;
    // The handler sits on the description, so it counts a change only if the implementation passes
    // it on.
    field->setDidUpdatePropertyNamesHandler([&] { ++updates; });
    auto impl = field->makeImplementation();
    impl->setPropertyNames({"Key"});
    impl->setPropertyName("Other");
    // Setting the single name puts it in front of the list and does not replace the list: {"Key"}
    // becomes {"Other", "Key"}.
    EXPECT_EQ(field->propertyNames(), (std::vector<std::string>{"Other", "Key"}));
    EXPECT_EQ(updates, 2);
}

TEST(VXPropertyPageFieldImpl, HandlersSetOnTheImplementationAreStoredButNeverRead) {
    auto field = fieldOn<VXPropertyPageStringTextField>(std::make_shared<platform::TextField>());
    field->setPropertyNames({"Name"});
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("Name", "from the container");
    auto impl = field->makeImplementation();
    bool ran = false;
    impl->onLoad([&](const auto&, const auto&) { ran = true; });
    // The comma sets the flag and then returns false. If this handler were used, it would also
    // stop the load, and the text checked at the end would be missing.
    impl->onShouldLoad([&](const auto&, const auto&) { return ran = true, false; });
    impl->onValidate([&](const auto&) { ran = true; });
    EXPECT_FALSE(impl->hasLoadHandler());
    EXPECT_FALSE(impl->hasShouldLoadHandler());
    // The load follows the description, which has no handlers, so the ordinary binding reads the
    // container.
    EXPECT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_TRUE(impl->validateField(impl, nullptr));
    EXPECT_FALSE(ran);
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(field->view())->stringValue(), "from the container");
}

// An implementation cannot be made without the description it works on. This is checked while
// compiling.
static_assert(!std::is_default_constructible_v<VXPropertyPageFieldImpl>);
static_assert(!std::is_default_constructible_v<VXPropertyPageStringTextFieldImpl>);

// The tests of this suite run once for each kind listed in `BaseKinds`.
template <class Kind>
class BaseLoadAndSave : public testing::Test {};
using BaseKinds = testing::Types<VXPropertyPageButtonField, VXPropertyPageSSHCiphersField>;
TYPED_TEST_SUITE(BaseLoadAndSave, BaseKinds);

TYPED_TEST(BaseLoadAndSave, RunOnlyTheDescriptionsLoadAndSaveHandlers) {
    auto field = fieldOn<TypeParam>(std::make_shared<platform::Button>());
    field->setPropertyNames({"Key"});
    std::vector<std::string> steps;
    // Each handler copies its name but refers to the shared list, because the name parameter is
    // gone by the time the handler runs.
    auto step = [&](std::string name) { return [&steps, name](const auto&, const auto&) { steps.push_back(name); }; };
    // This answers true, so its absence from the list below means that it was not asked, not that
    // it stopped the step.
    field->onShouldLoad([&](const auto&, const auto&) { return steps.push_back("should-load"), true; });
    field->onLoad(step("load"));
    field->onDidLoad(step("did-load"));
    field->onShouldSave([&](const auto&, const auto&) { return steps.push_back("should-save"), true; });
    field->onSave(step("save"));
    field->onDidSave(step("did-save"));
    auto impl = field->makeImplementation();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    EXPECT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_TRUE(impl->saveField(impl, container, nullptr));
    // Of the six handlers only two run, and the key is not read or written either: these kinds
    // leave loading and saving wholly to their handlers.
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "save"}));
    EXPECT_TRUE(container->calls().empty());
}

// --- Integer text field ---

struct IntegerText {
    std::string label;
    std::string text;
};
// Makes GoogleTest print the label for a failing case and not the structure's bytes.
void PrintTo(const IntegerText& row, std::ostream* out) { *out << row.label; }

class IntegerTextRefused : public testing::TestWithParam<IntegerText> {};

TEST_P(IntegerTextRefused, WithAFormattingErrorAndNothingWritten) {
    auto control = std::make_shared<platform::TextField>();
    auto field = fieldOn<VXPropertyPageInt32TextField>(control);
    field->setPropertyNames({"Port"});
    // Stays false as long as a refused text ends the save before its last step.
    bool didSave = false;
    field->onDidSave([&](const auto&, const auto&) { didSave = true; });
    auto impl = field->makeImplementation();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    control->setStringValue(GetParam().text);
    platform::ErrorPtr error;
    EXPECT_FALSE(impl->saveField(impl, container, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
    EXPECT_EQ(error->code(), 2048);
    // The message quotes the text exactly as typed, between curly quotation marks, so even the two
    // blanks of the first case appear in it.
    EXPECT_EQ(error->localizedDescription(), "The value \u201c" + GetParam().text + "\u201d is invalid.");
    EXPECT_TRUE(container->calls().empty());
    EXPECT_FALSE(didSave);
}

// The 32-bit range runs from -2147483648 to 2147483647, so the two "one past" rows miss it by
// exactly one, and the last row does not fit in 64 bits either. "12abc" shows that the whole text
// must be a number, not just its start.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerTextRefused,
                         testing::Values(IntegerText{"blank", "  "}, IntegerText{"trailing letters", "12abc"},
                                         IntegerText{"a fraction", "1.5"}, IntegerText{"hexadecimal", "0x10"},
                                         IntegerText{"two signs", "+-3"},
                                         IntegerText{"one past the maximum", "2147483648"},
                                         IntegerText{"one past the minimum", "-2147483649"},
                                         IntegerText{"far too large", "99999999999999999999"}),
                         testkit::NamedBy<&IntegerText::label>());

// The number formatter on the control in the cases below.
enum class Formatting { none, ports, fractions };

// With no formatting this returns null, and the control then has no formatter. The limits from 1
// to 65535 belong to ports alone; fractions have none.
std::shared_ptr<platform::NumberFormatter> formatterFor(Formatting formatting) {
    if (formatting == Formatting::none) return nullptr;
    auto formatter = platform::create<platform::NumberFormatter>();
    formatter->setAllowsFloats(formatting == Formatting::fractions);
    if (formatting == Formatting::ports) {
        formatter->setMinimum(1);
        formatter->setMaximum(65535);
    }
    return formatter;
}

struct IntegerSave {
    std::string label;
    Formatting formatting;
    std::string text;
    // Nothing: refused with the formatting error.
    std::optional<std::int32_t> saved;
};
void PrintTo(const IntegerSave& row, std::ostream* out) { *out << row.label; }

class IntegerFieldSaves : public testing::TestWithParam<IntegerSave> {};

// Some rows must save and others must be refused, and the optional value in the row decides which
// branch checks the result.
TEST_P(IntegerFieldSaves, TheControlsReadingOrRefusesTheText) {
    auto control = std::make_shared<platform::TextField>();
    control->setFormatter(formatterFor(GetParam().formatting));
    auto field = fieldOn<VXPropertyPageInt32TextField>(control);
    field->setPropertyNames({"Port"});
    auto impl = field->makeImplementation();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // The starting 22 differs from every saved value in the table, so a write and a refusal cannot
    // be mixed up.
    container->setValue("Port", std::int32_t(22));
    control->setStringValue(GetParam().text);
    platform::ErrorPtr error;
    const bool saved = impl->saveField(impl, container, &error);
    // This asks whether a value is present, not whether it is nonzero: a row that expects 0 to be
    // saved takes this branch too.
    if (GetParam().saved) {
        ASSERT_TRUE(saved) << (error ? error->localizedDescription() : "");
        EXPECT_EQ(container->value("Port"), testkit::DataValue(*GetParam().saved));
    } else {
        ASSERT_FALSE(saved);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(error->code(), 2048);
        EXPECT_EQ(error->localizedDescription(), "The value \u201c" + GetParam().text + "\u201d is invalid.");
        // A refused text leaves the stored number as it was.
        EXPECT_EQ(container->value("Port"), testkit::DataValue(std::int32_t(22)));
    }
}

// Empty text is saved as 0 even under the port formatter, whose minimum is 1, whereas blanks are
// refused in the suite above. A fraction that the formatter allows is still refused, not cut:
// "12.5" does not become 12, nor "-0.5" 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerFieldSaves,
    testing::Values(
        IntegerSave{"empty without a formatter", Formatting::none, "", 0},
        IntegerSave{"empty under a port formatter", Formatting::ports, "", 0},
        IntegerSave{"empty under a formatter of fractions", Formatting::fractions, "", 0},
        IntegerSave{"a fraction under a formatter of fractions", Formatting::fractions, "12.5", std::nullopt},
        IntegerSave{"a negative fraction under a formatter of fractions", Formatting::fractions, "-0.5", std::nullopt},
        IntegerSave{"a whole number under a formatter of fractions", Formatting::fractions, "12", 12}),
    testkit::NamedBy<&IntegerSave::label>());

TEST(VXPropertyPageInt32TextFieldImpl, ANegativeValueIsShownAndSavedBackUnchanged) {
    auto control = std::make_shared<platform::TextField>();
    auto field = fieldOn<VXPropertyPageInt32TextField>(control);
    field->setPropertyNames({"Port"});
    field->setPlaceholderText("22");
    auto impl = field->makeImplementation();
    // The placeholder went to the control when the implementation was made, so this later change
    // does not reach it.
    field->setPlaceholderText("later");
    EXPECT_EQ(control->placeholderString(), "22");  // copied once
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // This is the smallest 32-bit number, which has no positive counterpart in that type; it must
    // survive the way to text and back.
    container->setValue("Port", std::int32_t(-2147483648));
    ASSERT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_EQ(control->stringValue(), "-2147483648");
    ASSERT_TRUE(impl->saveField(impl, container, nullptr));
    EXPECT_EQ(container->value("Port"), testkit::DataValue(std::int32_t(-2147483648)));
}

// --- Check box ---

struct CheckBoxRow {
    std::string label;
    // Chooses between the integer and the Boolean form of the stored value; `stored` and
    // `savedBack` must be of the matching type.
    bool intValue;
    bool negate;
    testkit::DataValue stored;
    platform::ControlStateValue shown;
    testkit::DataValue savedBack;
};
void PrintTo(const CheckBoxRow& row, std::ostream* out) { *out << row.label; }

class CheckBoxValues : public testing::TestWithParam<CheckBoxRow> {};

TEST_P(CheckBoxValues, ShowTheStoredValueAndSaveItBackUnchanged) {
    const auto& row = GetParam();
    auto box = std::make_shared<platform::Button>();
    // The states for on and off are 1 and 0, so a row that shows 1 starts at 0 and the other way
    // round.
    box->setState(platform::controlStateOn - row.shown);  // the opposite, so loading must change it
    auto field = fieldOn<VXPropertyPageCheckBoxField>(box);
    field->setPropertyNames({"Flag"});
    field->setIsTriStateIntValue(row.intValue);
    field->setNegateValue(row.negate);
    auto impl = field->makeImplementation();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("Flag", row.stored);
    ASSERT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_EQ(box->state(), row.shown);
    ASSERT_TRUE(impl->saveField(impl, container, nullptr));
    // An integer other than 0 or 1 does not survive: 2 shows as off, and saving that box writes 0.
    EXPECT_EQ(container->value("Flag"), row.savedBack);
}

// Negation applies in both directions. A stored false shows as on, and saving the box that is on
// writes false again; the integer 0 behaves in the same way.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckBoxValues,
    testing::Values(CheckBoxRow{"Boolean true", false, false, true, platform::controlStateOn, true},
                    CheckBoxRow{"negated Boolean false shows on", false, true, false, platform::controlStateOn, false},
                    CheckBoxRow{"integer one", true, false, std::int32_t(1), platform::controlStateOn, std::int32_t(1)},
                    CheckBoxRow{"integer two counts as off", true, false, std::int32_t(2), platform::controlStateOff,
                                std::int32_t(0)},
                    CheckBoxRow{"integer minus one counts as off", true, false, std::int32_t(-1),
                                platform::controlStateOff, std::int32_t(0)},
                    CheckBoxRow{"negated integer zero shows on", true, true, std::int32_t(0), platform::controlStateOn,
                                std::int32_t(0)}),
    testkit::NamedBy<&CheckBoxRow::label>());

TEST(VXPropertyPageCheckBoxFieldImpl, AMixedBoxSavesTrueOrFalseWhenNegated) {
    for (bool negate : {false, true}) {
        auto box = std::make_shared<platform::Button>();
        box->setAllowsMixedState(true);
        box->setState(platform::controlStateMixed);
        auto field = fieldOn<VXPropertyPageCheckBoxField>(box);
        field->setPropertyNames({"Flag"});
        field->setNegateValue(negate);
        auto impl = field->makeImplementation();
        auto container = std::make_shared<testkit::RecordingDataContainer>();
        ASSERT_TRUE(impl->saveField(impl, container, nullptr));
        // A mixed box counts as on when a Boolean is saved, so the result is true, or false with
        // negation.
        EXPECT_EQ(container->value("Flag"), testkit::DataValue(!negate));
    }
}

// --- Button, date picker, combo box, placeholder, text view ---

TEST(VXPropertyPageButtonFieldImpl, TheTitleIsTheLabelTextAndToggleBothSetEnabled) {
    auto button = std::make_shared<platform::Button>();
    auto field = fieldOn<VXPropertyPageButtonField>(button);
    field->setLabelText("Connect");
    auto image = std::make_shared<platform::Image>(platform::Size{16, 16});
    field->setImage(image);
    // The label text and the image are put on the button here. After that the button is what the
    // implementation reads.
    auto impl = field->makeImplementation();
    EXPECT_EQ(button->title(), "Connect");
    EXPECT_EQ(button->image(), image);
    button->setTitle("Disconnect");
    EXPECT_EQ(impl->labelText(), "Disconnect");
    // Changing the button's title leaves the description's label text alone.
    EXPECT_EQ(field->labelText(), "Connect");
    impl->didToggleFieldEnabled(impl, false, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // Read-only false enables the button again, although it was disabled just before: both toggles
    // set the same property, and the later call wins.
    impl->didToggleFieldReadOnly(impl, false, nullptr);
    EXPECT_TRUE(button->isEnabled());

    auto untitled = fieldOn<VXPropertyPageButtonField>(std::make_shared<platform::Button>());
    std::static_pointer_cast<platform::Button>(untitled->view())->setTitle("Button");
    // A description without label text clears the title the button came with.
    untitled->makeImplementation();
    EXPECT_EQ(std::static_pointer_cast<platform::Button>(untitled->view())->title(), "");

    // A text field is not a button, so title and image both read as nothing.
    auto elsewhere = fieldOn<VXPropertyPageButtonField>(std::make_shared<platform::TextField>());
    auto elsewhereImpl = elsewhere->makeImplementation();
    EXPECT_FALSE(elsewhereImpl->labelText());
    EXPECT_FALSE(elsewhereImpl->image());
}

TEST(VXPropertyPageDatePickerFieldImpl, ReadOnlyDisablesThePickerAndTheEnabledToggleDoesNothing) {
    auto picker = std::make_shared<platform::DatePicker>();
    auto field = fieldOn<VXPropertyPageDatePickerField>(picker);
    std::vector<std::string> handled;
    field->onDidToggleReadOnly([&](const auto&, bool flag) { handled.push_back("read-only " + std::to_string(flag)); });
    field->onDidToggleEnabled([&](const auto&, bool) { handled.push_back("enabled"); });
    auto impl = field->makeImplementation();
    ASSERT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    EXPECT_FALSE(picker->isEnabled());
    // The picker stays disabled and the "enabled" handler is not called, although the toggle
    // answers true.
    ASSERT_TRUE(impl->didToggleFieldEnabled(impl, true, nullptr));
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_EQ(handled, std::vector<std::string>{"read-only 1"});
}

TEST(VXPropertyPageComboBoxFieldImpl, GetsTheLabelAndThePlaceholder) {
    auto combo = std::make_shared<platform::ComboBox>();
    // The description has no placeholder, and making the implementation clears the one already on
    // the box.
    combo->setPlaceholderString("left over");
    auto field = fieldOn<VXPropertyPageComboBoxField>(combo);
    field->setLabelView(label(""));
    field->setLabelText("Domain");
    auto impl = field->makeImplementation();
    EXPECT_EQ(combo->placeholderString(), "");
    EXPECT_EQ(impl->labelText(), "Domain");
    // Its toggles are the base ones: the box stays as it is.
    impl->didToggleFieldEnabled(impl, false, nullptr);
    EXPECT_TRUE(combo->isEnabled());
}

TEST(VXPropertyPageDummyFieldImpl, ShowsTheImageOnAnImageViewOrAButtonAndNothingElse) {
    auto image = std::make_shared<platform::Image>(platform::Size{8, 8});
    auto imageView = std::make_shared<platform::ImageView>();
    auto onImageView = fieldOn<VXPropertyPageDummyField>(imageView);
    onImageView->setImage(image);
    // The image is read back from the view, so this passes only if it was put there.
    EXPECT_EQ(onImageView->makeImplementation()->image(), image);
    EXPECT_EQ(imageView->image(), image);

    auto button = std::make_shared<platform::Button>();
    auto onButton = fieldOn<VXPropertyPageDummyField>(button);
    onButton->setImage(image);
    // The result is not kept: making the implementation is enough to set the image, which stays on
    // the button.
    onButton->makeImplementation();
    EXPECT_EQ(button->image(), image);

    auto onText = fieldOn<VXPropertyPageDummyField>(std::make_shared<platform::TextField>());
    onText->setImage(image);
    // A text field has no place for the image, so the implementation reports none even though the
    // description has one.
    EXPECT_FALSE(onText->makeImplementation()->image());
}

TEST(VXPropertyPageStringTextViewFieldImpl, BothTogglesSetEditingSoTheLaterDecides) {
    auto textView = std::make_shared<platform::TextView>();
    auto field = fieldOn<VXPropertyPageStringTextViewField>(textView);
    auto impl = field->makeImplementation();
    // Disabling stops editing, and then read-only false allows it again.
    impl->didToggleFieldEnabled(impl, false, nullptr);
    impl->didToggleFieldReadOnly(impl, false, nullptr);
    EXPECT_TRUE(textView->isEditable());
    // The other order ends the same way: read-only stops editing, and enabling allows it although
    // the field was last told to be read-only.
    impl->didToggleFieldReadOnly(impl, true, nullptr);
    impl->didToggleFieldEnabled(impl, true, nullptr);
    EXPECT_TRUE(textView->isEditable());
}

// Unlike the text view, a text field keeps two flags: read-only affects editing, and the enabled
// toggle affects whether the control is enabled. Neither call undoes the other.
TEST(VXPropertyPageStringTextFieldImpl, DisabledAndReadOnlyAreSeparateSettings) {
    auto text = std::make_shared<platform::TextField>();
    auto field = fieldOn<VXPropertyPageStringTextField>(text);
    auto impl = field->makeImplementation();
    impl->didToggleFieldReadOnly(impl, true, nullptr);
    EXPECT_TRUE(text->isEnabled());
    EXPECT_FALSE(text->isEditable());
    // Now the reverse state: disabled, yet still editable.
    impl->didToggleFieldEnabled(impl, false, nullptr);
    impl->didToggleFieldReadOnly(impl, false, nullptr);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(text->isEditable());
}

}  // namespace

namespace {

TEST(VXPropertyPageInt32TextFieldImpl, SavesWithinTheNumberFormattersLimits) {
    auto control = std::make_shared<platform::TextField>();
    auto formatter = platform::create<platform::NumberFormatter>();
    formatter->setMinimum(1);
    formatter->setMaximum(65535);
    formatter->setAllowsFloats(false);
    control->setFormatter(formatter);
    auto field = fieldOn<VXPropertyPageInt32TextField>(control);
    field->setPropertyNames({"Port"});
    auto impl = field->makeImplementation();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // "0" and "65536" lie just outside the limits, "12.5" is not whole and "port" is not a number.
    // Each is refused with the same error code.
    for (const char* refused : {"0", "65536", "12.5", "port"}) {
        SCOPED_TRACE(refused);
        control->setStringValue(refused);
        platform::ErrorPtr error;
        EXPECT_FALSE(impl->saveField(impl, container, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), 2048);
    }
    // Checked after the whole loop, so none of the four texts may have led to a write.
    EXPECT_TRUE(container->calls().empty());
    // The same control and implementation accept a good value after the refusals.
    control->setStringValue("22");
    ASSERT_TRUE(impl->saveField(impl, container, nullptr));
    EXPECT_EQ(container->value("Port"), testkit::DataValue(std::int32_t(22)));
}

}  // namespace

namespace {

// These toggles answer true and do nothing else: the button stays enabled when told false, and the
// handlers set on the field are not called.
TEST(VXPropertyPageSSHCiphersFieldImpl, TogglesLeaveTheControlAloneAndCallNoHandlerOfTheField) {
    auto control = std::make_shared<platform::Button>();
    auto field = fieldOn<VXPropertyPageSSHCiphersField>(control);
    bool called = false;
    field->onDidToggleEnabled([&](const auto&, bool) { called = true; });
    field->onDidToggleReadOnly([&](const auto&, bool) { called = true; });
    auto impl = field->makeImplementation();
    EXPECT_TRUE(impl->didToggleFieldEnabled(impl, false, nullptr));
    EXPECT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(called);
}

}  // namespace

namespace {

TEST(VXPropertyPageCheckBoxFieldImpl, IsAButtonImplementationWithoutAPushButtonDescription) {
    auto field = fieldOn<VXPropertyPageCheckBoxField>(std::make_shared<platform::Button>());
    // The cast asks for the check box class itself, whose own `backingField` returns the
    // description.
    auto impl = std::dynamic_pointer_cast<VXPropertyPageCheckBoxFieldImpl>(field->makeImplementation());
    ASSERT_TRUE(impl);
    EXPECT_EQ(impl->backingField(), field);
    const VXPropertyPageButtonFieldImpl& asButton = *impl;
    // Seen as a button implementation, the same object has no description to offer, because a
    // check box description is not a push button's. Code that works through the button class must
    // therefore expect null here.
    EXPECT_FALSE(asButton.backingField());
}

}  // namespace
