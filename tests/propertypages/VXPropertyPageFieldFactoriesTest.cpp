// The factories that make a field with its control: the control's class,
// sizes and options, the standard label or none, and the configuration
// running last. A page of such fields is drawn for a person to look at.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/platform/text/DateFormatter.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/platform/ui/controls/DatePicker.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/values/Calendar.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageColorButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComputerPickerButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDatePickerField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldViewOptions.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

using Attribute = platform::LayoutConstraint::Attribute;

// The constant the view's own constraint on the attribute holds, if any.
std::optional<double> constantOf(const platform::ViewPtr& view, Attribute attribute) {
    // An active constraint counts only if the view is its first item and it has no second object.
    // A width tied to the view's own height is therefore skipped, which leaves fixed sizes such as
    // a height of 22. The first match wins.
    for (const auto& c : view->constraints())
        if (c->firstItem() == view && c->firstAttribute() == attribute && !c->secondObject() && c->isActive())
            return c->constant();
    // An empty optional never equals a number, so a missing constraint fails a comparison such as
    // the one with 22. It can also be tested on its own to show that no size was fixed.
    return std::nullopt;
}

// Looks for a width tied to this view's own height. Such a tie gives a shape but no size, so the
// tests pair it with constantOf on the height.
bool isSquare(const platform::ViewPtr& view) {
    for (const auto& c : view->constraints())
        if (c->firstAttribute() == Attribute::width && c->secondItem() == view &&
            c->secondAttribute() == Attribute::height)
            return true;
    return false;
}

// The expected width is measured with a new text field's cell rather than written as a number, so
// it follows the font metrics of the machine running the test.
double widthOfDigits(const std::string& text) {
    auto sizing = std::make_shared<platform::TextField>();
    sizing->setStringValue(text);
    return sizing->cell()->cellSize().width;
}

// The ASSERT leaves only this function. A missing label, which arrives as null and fails the cast,
// therefore marks the test as failed while the caller's later checks still run.
void expectStandardLabel(const platform::ViewPtr& view) {
    auto label = std::dynamic_pointer_cast<platform::TextField>(view);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->stringValue(), "");
    EXPECT_FALSE(label->isEditable());
    EXPECT_TRUE(label->usesSingleLineMode());
    EXPECT_EQ(label->alignment(), platform::TextAlignment::right);
    EXPECT_TRUE(label->allowsExpansionToolTips());
}

// The digits hold one 8 for each character of the longest number in the range, with a minus sign
// counted as a character too.
struct WidthCase {
    std::string label;
    std::int32_t minimum;
    std::int32_t maximum;
    std::string digits;
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.label; }

class LimitedIntegerWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(LimitedIntegerWidth, IsTheFittedWidthOfTheWidestNumber) {
    const auto& c = GetParam();
    // The third option asks for a limited size. Without it the control gets no width constraint,
    // as the text field test below shows.
    auto field = VXPropertyPageField::int32TextWithView(VXPropertyPageInt32TextViewOptions(c.minimum, c.maximum, true),
                                                        nullptr);
    auto control = std::static_pointer_cast<platform::TextField>(field->view());
    // Constraints derived from the frame would compete with the fitted width, so the control must
    // not turn its autoresizing mask into constraints.
    EXPECT_FALSE(control->translatesAutoresizingMaskIntoConstraints());
    // Exact equality of doubles works here because both sides come from measuring a text field
    // cell, not from separate arithmetic.
    EXPECT_EQ(constantOf(control, Attribute::width), widthOfDigits(c.digits));
    // The range does more than set the width: the same two numbers become the limits of the
    // control's formatter.
    auto formatter = std::dynamic_pointer_cast<platform::NumberFormatter>(control->formatter());
    ASSERT_TRUE(formatter);
    EXPECT_EQ(formatter->minimum(), double(c.minimum));
    EXPECT_EQ(formatter->maximum(), double(c.maximum));
}

// 65535 has five digits, giving five eights. For -5 to 3 the longest text is "-5", giving two.
// INT32_MIN has ten digits and a sign, giving eleven, and INT32_MAX with its ten digits does not
// widen that.
INSTANTIATE_TEST_SUITE_P(Cases, LimitedIntegerWidth,
                         testing::Values(WidthCase{"ports", 0, 65535, "88888"}, WidthCase{"a sign", -5, 3, "88"},
                                         WidthCase{"the smallest number", INT32_MIN, 0, "88888888888"},
                                         WidthCase{"both ends", INT32_MIN, INT32_MAX, "88888888888"}),
                         testkit::NamedBy<&WidthCase::label>());

TEST(VXPropertyPageFieldFactories, OptionDefaultsAreTheDocumentedValues) {
    const auto& ports = VXPropertyPageInt32TextViewOptions::portOptions();
    EXPECT_EQ(ports.minimumValue, 0);
    EXPECT_EQ(ports.maximumValue, 65535);
    EXPECT_TRUE(ports.limitSize);
    const auto& whole = VXPropertyPageInt32TextViewOptions::defaultOptions();
    EXPECT_EQ(whole.minimumValue, INT32_MIN);
    EXPECT_EQ(whole.maximumValue, INT32_MAX);
    EXPECT_FALSE(whole.limitSize);
    // The addresses match, so each call returns the same shared object and the reference taken
    // above stays good.
    EXPECT_EQ(&VXPropertyPageInt32TextViewOptions::portOptions(), &ports);
    EXPECT_EQ(VXPropertyPagePopupViewOptions::defaultOptions().controlSize, platform::ControlSize::small);
    EXPECT_FALSE(VXPropertyPagePopupViewOptions::defaultOptions().searchable);
    EXPECT_EQ(VXPropertyPageCheckboxViewOptions::defaultOptions().controlSize, platform::ControlSize::regular);
}

TEST(VXPropertyPageFieldFactories, TextFieldsAreSingleLineAndTwentyTwoHigh) {
    auto text = VXPropertyPageField::stringTextWithView(nullptr);
    auto control = std::static_pointer_cast<platform::TextField>(text->view());
    EXPECT_TRUE(control->usesSingleLineMode());
    // A scrollable cell keeps long text on its one line and scrolls it, instead of wrapping it
    // into a height of 22.
    EXPECT_TRUE(control->cell()->isScrollable());
    EXPECT_EQ(constantOf(control, Attribute::height), 22);
    expectStandardLabel(text->labelView());
    auto number = VXPropertyPageField::int32TextWithView(VXPropertyPageInt32TextViewOptions::defaultOptions(), nullptr);
    // The default options leave limitSize off, so the number field has no width constraint and the
    // page has to give it one or set its frame.
    EXPECT_FALSE(constantOf(number->view(), Attribute::width));
    expectStandardLabel(number->labelView());
}

TEST(VXPropertyPageFieldFactories, PopupsAreSmallWithTheMenuFontUnlessAskedOtherwise) {
    auto small = VXPropertyPageField::popupWithView(nullptr);
    auto button = std::dynamic_pointer_cast<platform::PopUpButton>(small->view());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->controlSize(), platform::ControlSize::small);
    // The small control size alone is not enough: the font must be set to 11 points as well, and
    // the searchable pop-up below gets the same treatment.
    EXPECT_EQ(button->font()->pointSize(), 11);
    expectStandardLabel(small->labelView());
    // Only the control size is given, which leaves searchable at its default of false.
    auto regular = VXPropertyPageField::popupWithView(VXPropertyPagePopupViewOptions(platform::ControlSize::regular),
                                                      nullptr);
    // A button made without the factory serves as the reference for the unchanged font.
    auto plain = platform::create<platform::PopUpButton>();
    // A regular pop-up keeps the font a new button has.
    EXPECT_EQ(std::static_pointer_cast<platform::PopUpButton>(regular->view())->font(), plain->font());
    // Neither pop-up was made with the searchable option, so neither may be of the searchable
    // class.
    EXPECT_FALSE(std::dynamic_pointer_cast<VXSearchablePopUpButton>(small->view()));
    EXPECT_FALSE(std::dynamic_pointer_cast<VXSearchablePopUpButton>(regular->view()));

    auto searchable = VXPropertyPageField::popupWithView(
        VXPropertyPagePopupViewOptions(platform::ControlSize::small, true), nullptr);
    auto searching = std::dynamic_pointer_cast<VXSearchablePopUpButton>(searchable->view());
    ASSERT_TRUE(searching);
    EXPECT_EQ(searching->controlSize(), platform::ControlSize::small);
    EXPECT_EQ(searching->font()->pointSize(), 11);
    expectStandardLabel(searchable->labelView());
}

// The standard label is missing from all of these kinds, so code that lays out a page has to
// expect a null labelView.
TEST(VXPropertyPageFieldFactories, ButtonsAndTheMetadataViewComeWithoutALabel) {
    auto box = VXPropertyPageField::checkBoxWithView(nullptr);
    auto check = std::dynamic_pointer_cast<platform::Button>(box->view());
    ASSERT_TRUE(check);
    EXPECT_EQ(check->title(), "");
    EXPECT_EQ(check->controlSize(), platform::ControlSize::regular);
    EXPECT_FALSE(box->labelView());
    // The size option must reach the control, since the default checked above is regular.
    auto smallBox = VXPropertyPageField::checkBoxWithView(
        VXPropertyPageCheckboxViewOptions(platform::ControlSize::small), nullptr);
    EXPECT_EQ(std::static_pointer_cast<platform::Button>(smallBox->view())->controlSize(),
              platform::ControlSize::small);

    auto picker = VXPropertyPageField::computerPickerButtonWithView(nullptr);
    auto pickerButton = std::dynamic_pointer_cast<VXComputerPickerButton>(picker->view());
    ASSERT_TRUE(pickerButton);
    // Together with the height of 22 checked next, the square constraint makes the button 22 by
    // 22. No separate width constant is needed.
    EXPECT_TRUE(isSquare(pickerButton));
    EXPECT_EQ(constantOf(pickerButton, Attribute::height), 22);
    EXPECT_FALSE(pickerButton->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(pickerButton->title(), "");
    EXPECT_FALSE(picker->labelView());

    auto colour = VXPropertyPageField::colorButtonWithView(nullptr, nullptr);
    auto colourButton = std::dynamic_pointer_cast<VXColorPickerButton>(colour->view());
    ASSERT_TRUE(colourButton);
    // The colour button also starts with a frame of that size, so it already measures 22 by 22
    // before layout applies the constraints.
    EXPECT_EQ(colourButton->frame(), (platform::Rect{0, 0, 22, 22}));
    EXPECT_TRUE(isSquare(colourButton));
    EXPECT_EQ(constantOf(colourButton, Attribute::height), 22);
    EXPECT_FALSE(colourButton->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(colourButton->title(), "");
    EXPECT_FALSE(colour->labelView());
    // This kind arrives with a property name although no configuration was given. A page that
    // stores the colour under another key has to replace it.
    EXPECT_EQ(colour->propertyNames().front(), "Color");

    auto metadata = VXPropertyPageField::metaDataWithView(nullptr);
    ASSERT_TRUE(std::dynamic_pointer_cast<VXOrvexObjectMetadataView>(metadata->view()));
    // The metadata view has both sides fixed. The page drawn at the end of these tests places it
    // with the same 480 by 57.
    EXPECT_EQ(constantOf(metadata->view(), Attribute::width), 480);
    EXPECT_EQ(constantOf(metadata->view(), Attribute::height), 57);
    EXPECT_FALSE(metadata->labelView());
}

TEST(VXPropertyPageFieldFactories, ComboBoxAndDatePickerComeWithALabel) {
    auto combo = VXPropertyPageField::comboBoxWithView(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ComboBox>(combo->view()));
    expectStandardLabel(combo->labelView());
    auto date = VXPropertyPageField::datePickerWithView(nullptr);
    auto picker = std::dynamic_pointer_cast<platform::DatePicker>(date->view());
    ASSERT_TRUE(picker);
    // The style is checked because a date picker can also be drawn as a calendar, which would not
    // fit a one-line row beside a label.
    EXPECT_EQ(picker->datePickerStyle(), platform::DatePicker::Style::textField);
    expectStandardLabel(date->labelView());
}

TEST(VXPropertyPageFieldFactories, TheConfigurationRunsLastAndMayReplaceTheControl) {
    // A weak pointer lets the test watch the factory's control without keeping it alive itself.
    std::weak_ptr<platform::View> made;
    auto replacement = std::make_shared<platform::TextField>();
    int runs = 0;
    auto field = VXPropertyPageField::stringTextWithView([&](VXPropertyPageStringTextField& f) {
        ++runs;
        made = f.view();
        // The label is already in place when the configuration runs, so the callback can change or
        // replace it just like the control.
        EXPECT_TRUE(f.labelView());
        f.setView(replacement);
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(field->view(), replacement);
    // After setView nothing holds the first control any more. A factory or field that kept its own
    // reference would fail here.
    EXPECT_TRUE(made.expired());
}

class FieldKindsPage : public testkit::ApplicationTest {};

TEST_F(FieldKindsPage, ShowsAPopupAPortAPickerAndTheMetadata) {
    // Locale and time zone are fixed so that the dates in the drawn page read the same on every
    // machine. Both are process-wide and are put back at the end.
    platform::Locale::setCurrent(platform::Locale("en_US"));
    platform::TimeZone::setCurrent(platform::TimeZone::named("UTC"));
    auto window = platform::create<platform::Window>(platform::Rect{0, 0, 500, 190});
    auto content = window->contentView();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // The value 2 is listed by the pop-up's last item, which answers to both 1 and 2, so loading
    // must select "Tunnel".
    container->setValue("Mode", std::int32_t(2));
    container->setValue("Port", std::int32_t(22));
    container->setValue("Created", platform::Date::fromTimeIntervalSince1970(1772600767));
    container->setValue("CreatedBy", "alice");
    // This time is 2592000 seconds after the creation time, exactly 30 days, so the two dates in
    // the picture can be told apart.
    container->setValue("Modified", platform::Date::fromTimeIntervalSince1970(1775192767));
    container->setValue("ModifiedBy", "bob");

    // Puts a field on the page by frame instead of by constraints. A label, if there is one, goes
    // in the left column, 18 high and shifted by 2, which centres it in a row 22 high.
    auto place = [&](const VXPropertyPageFieldPtr& field, platform::Rect frame) {
        if (auto label = field->labelView()) {
            label->setFrame({10, frame.origin.y + 2, 110, 18});
            content->addSubview(label);
        }
        // Some factories switch this off. It has to be on again before the frame is set, or layout
        // would not keep the position given here.
        field->view()->setTranslatesAutoresizingMaskIntoConstraints(true);
        field->view()->setFrame(frame);
        content->addSubview(field->view());
    };
    auto mode = VXPropertyPageField::popupWithView([](VXPropertyPagePopupField& f) {
        f.setLabelText("Mode:");
        f.setPropertyName("Mode");
        f.setItems({platform::create<VXPropertyPagePopupFieldItem>("Automatic", 0),
                    VXPropertyPagePopupFieldItem::separatorItem(),
                    platform::create<VXPropertyPagePopupFieldItem>("Tunnel", std::vector<std::int32_t>{1, 2})});
    });
    auto port = VXPropertyPageField::int32TextWithView(VXPropertyPageInt32TextViewOptions::portOptions(),
                                                       [](VXPropertyPageInt32TextField& f) {
                                                           f.setLabelText("Port:");
                                                           f.setPropertyName("Port");
                                                       });
    // This field gets no property name, so it has no key to read from the container. Its load must
    // still succeed.
    auto computer = VXPropertyPageField::stringTextWithView([](VXPropertyPageStringTextField& f) {
        f.setLabelText("Computer:");
        f.setIsRequired(true);
    });
    auto picker = VXPropertyPageField::computerPickerButtonWithView(nullptr);
    auto metadata = VXPropertyPageField::metaDataWithView(nullptr);
    // Rows are 32 apart. The computer field ends at 130 plus 220, which is 350, so the picker at
    // 356 sits beside it with a gap of 6.
    place(mode, {130, 150, 200, 22});
    // The dereference relies on the port options limiting the size. With the default options there
    // would be no width constraint and the optional would be empty.
    place(port, {130, 118, *constantOf(port->view(), Attribute::width), 22});
    place(computer, {130, 86, 220, 22});
    place(picker, {356, 86, 22, 22});
    place(metadata, {10, 10, 480, 57});
    std::static_pointer_cast<platform::TextField>(computer->labelView())->setFont(platform::Font::systemFont(13));
    for (const VXPropertyPageFieldPtr& field :
         std::vector<VXPropertyPageFieldPtr>{mode, port, computer, picker, metadata}) {
        // makeImplementation belongs to the implementable class, while the list holds base
        // pointers, hence the cast. It suits the five kinds used here; the marker kinds would give
        // null.
        auto impl = std::dynamic_pointer_cast<VXImplementablePropertyPageField>(field)->makeImplementation();
        platform::ErrorPtr error;
        EXPECT_TRUE(impl->loadField(impl, container, &error)) << field->className();
    }
    EXPECT_EQ(std::static_pointer_cast<platform::PopUpButton>(mode->view())->titleOfSelectedItem(), "Tunnel");
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(port->view())->stringValue(), "22");
    // The picture is taken after the loads, so it shows the loaded values and not empty controls.
    EXPECT_TRUE(testkit::writeSnapshot(*window, "property-page-field-kinds"));
    // Clears both overrides so that later tests in the process see the usual settings. The checks
    // above are EXPECTs, so a failed one still gets here.
    platform::Locale::setCurrent(std::nullopt);
    platform::TimeZone::setCurrent(std::nullopt);
}

}  // namespace
