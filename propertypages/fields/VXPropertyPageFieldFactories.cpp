// The factories that make a field together with its control and label.

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/platform/ui/controls/DatePicker.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageColorButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComputerPickerButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDatePickerField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldViewOptions.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageIconButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePasswordTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>

namespace {

using Attribute = platform::LayoutConstraint::Attribute;
using Relation = platform::LayoutConstraint::Relation;

// With no second view the constraint is absolute: the attribute equals the constant `points`, and
// the multiplier of 1 plays no part. The view's autoresizing translation is left as it was, so a
// caller that wants explicit constraints alone turns it off itself.
void constrain(const platform::ViewPtr& view, Attribute attribute, double points) {
    platform::LayoutConstraint::activateConstraints({std::make_shared<platform::LayoutConstraint>(
        view, attribute, Relation::equal, nullptr, Attribute::notAnAttribute, 1, points)});
}

// Fixes the height and ties the width to it (width = 1 × height + 0), so `side` is applied in one
// place: 22 gives a 22 by 22 view.
void constrainSquare(const platform::ViewPtr& view, double side) {
    // Left on, the view's frame would be turned into constraints of its own, and a button made
    // with an empty rectangle would then fight the side asked for here.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    platform::LayoutConstraint::activateConstraints({std::make_shared<platform::LayoutConstraint>(
        view, Attribute::width, Relation::equal, view, Attribute::height, 1, 0)});
    constrain(view, Attribute::height, side);
}

// Starts empty because the text comes later, through whoever sets the label text. A label cut
// short on its single line can still show its full text in an expansion tool tip.
platform::TextFieldPtr standardLabel() {
    auto label = platform::TextField::labelWithString("");
    label->setUsesSingleLineMode(true);
    label->setAlignment(platform::TextAlignment::right);
    label->setAllowsExpansionToolTips(true);
    return label;
}

// Shared by the string and whole-number fields, so a change here alters both. The 22 points match
// the side of the square buttons below.
platform::TextFieldPtr singleLineTextField() {
    auto field = std::make_shared<platform::TextField>();
    field->setUsesSingleLineMode(true);
    // Text longer than the field scrolls sideways while it is edited instead of being wrapped or
    // clipped.
    field->cell()->setScrollable(true);
    constrain(field, Attribute::height, 22);
    return field;
}

// Characters of the widest number the limits allow: the digits of the
// larger magnitude (in 64 bits, as the smallest 32-bit number has no
// positive twin) and a minus sign when negatives are allowed.
std::size_t widestNumberLength(const VXPropertyPageInt32TextViewOptions& options) {
    // Both limits are widened before the absolute value is taken: -2147483648 becomes 2147483648,
    // which a 32-bit integer cannot hold.
    const std::int64_t magnitude = std::max(std::llabs(std::int64_t{options.minimumValue}),
                                            std::llabs(std::int64_t{options.maximumValue}));
    // The default limits give 10 digits plus a sign, 11; the port limits give 5 and no sign. The
    // sign counts whenever the minimum is negative, so -5 to 1000 gives 4 + 1 = 5, an upper bound
    // on what can be typed.
    return std::to_string(magnitude).size() + (options.minimumValue < 0 ? 1 : 0);
}

// Common last step of the factories here. The control and label are attached before `configure`
// runs, so the callback can reach both through the field and override what the factory set. The
// same field object is returned.
template <class Kind>
std::shared_ptr<Kind> madeWith(std::shared_ptr<Kind> field, platform::ViewPtr control, platform::ViewPtr label,
                               const VXPropertyPageField::Configure<Kind>& configure) {
    field->setView(std::move(control));
    // A null label means the kind has none, and the setter is then not called at all.
    if (label) field->setLabelView(std::move(label));
    // An empty callback is allowed and leaves the field as the factory made it.
    if (configure) configure(*field);
    return field;
}

// For kinds that can be made without arguments; `Kind` is deduced from the callback's type. Kinds
// that need a localizer build the field themselves and use the overload above.
template <class Kind>
std::shared_ptr<Kind> madeWith(platform::ViewPtr control, platform::ViewPtr label,
                               const VXPropertyPageField::Configure<Kind>& configure) {
    return madeWith(platform::create<Kind>(), std::move(control), std::move(label), configure);
}

}  // namespace

// The local static is built on the first call, and the returned reference stays valid for the rest
// of the program's normal run, so callers need not copy it.
const VXPropertyPageInt32TextViewOptions& VXPropertyPageInt32TextViewOptions::defaultOptions() {
    static const VXPropertyPageInt32TextViewOptions options(std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max(), false);
    return options;
}

// Here `limitSize` is on, so a field made with these options is measured for five characters,
// while its formatter holds the value between 0 and 65535.
const VXPropertyPageInt32TextViewOptions& VXPropertyPageInt32TextViewOptions::portOptions() {
    static const VXPropertyPageInt32TextViewOptions options(0, 65535, true);
    return options;
}

const VXPropertyPagePopupViewOptions& VXPropertyPagePopupViewOptions::defaultOptions() {
    static const VXPropertyPagePopupViewOptions options(platform::ControlSize::small, false);
    return options;
}

const VXPropertyPageCheckboxViewOptions& VXPropertyPageCheckboxViewOptions::defaultOptions() {
    static const VXPropertyPageCheckboxViewOptions options(platform::ControlSize::regular);
    return options;
}

std::shared_ptr<VXPropertyPageStringTextField> VXPropertyPageField::stringTextWithView(
    const Configure<VXPropertyPageStringTextField>& configure) {
    return madeWith(singleLineTextField(), standardLabel(), configure);
}

// The limits do two separate jobs: they bound the formatter in every case, but they set the width
// only when `limitSize` is on. With the port options the control becomes as wide as a field
// showing "88888"; with the defaults its width is left to the surrounding layout.
std::shared_ptr<VXPropertyPageInt32TextField> VXPropertyPageField::int32TextWithView(
    const VXPropertyPageInt32TextViewOptions& options, const Configure<VXPropertyPageInt32TextField>& configure) {
    auto control = singleLineTextField();
    // The explicit height, and the width if one is added, should not compete with constraints
    // derived from the frame.
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (options.limitSize) {
        // A throwaway field does the measuring, so the real control stays empty and no sample
        // digits can be taken for a value.
        auto sizing = std::make_shared<platform::TextField>();
        // A run of one wide digit stands for any number of that length; a counted minus sign is
        // measured as one more '8'.
        sizing->setStringValue(std::string(widestNumberLength(options), '8'));
        // The size is asked for after the string is set, as it depends on the content. It is the
        // cell's size, not the bare text's, so the cell's own margins are included.
        constrain(control, Attribute::width, sizing->cell()->cellSize().width);
    }
    auto formatter = std::make_shared<platform::NumberFormatter>();
    // A double holds every 32-bit integer exactly, so neither limit is rounded by the conversion.
    formatter->setMinimum(double(options.minimumValue));
    formatter->setMaximum(double(options.maximumValue));
    control->setFormatter(formatter);
    return madeWith(control, standardLabel(), configure);
}

std::shared_ptr<VXPropertyPagePopupField> VXPropertyPageField::popupWithView(
    const Configure<VXPropertyPagePopupField>& configure) {
    return popupWithView(VXPropertyPagePopupViewOptions::defaultOptions(), configure);
}

// Both kinds of button are held through the plain pop-up type, so sizing, font and label are
// handled once for the two.
std::shared_ptr<VXPropertyPagePopupField> VXPropertyPageField::popupWithView(
    const VXPropertyPagePopupViewOptions& options, const Configure<VXPropertyPagePopupField>& configure) {
    platform::PopUpButtonPtr control = options.searchable ? platform::create<VXSearchablePopUpButton>(platform::Rect{})
                                                          : platform::create<platform::PopUpButton>();
    control->setControlSize(options.controlSize);
    // The control size does not bring a matching font by itself, so the small size gets an
    // 11-point menu font. Other sizes keep the font the button was made with.
    if (options.controlSize == platform::ControlSize::small) control->setFont(platform::Font::menuFont(11));
    return madeWith(control, standardLabel(), configure);
}

// The localizer goes to the field, not to the button. No label view is attached, so the
// implementation's label text is absent even if the field stores one.
std::shared_ptr<VXPropertyPageColorButtonField> VXPropertyPageField::colorButtonWithView(
    const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageColorButtonField>& configure) {
    auto control = platform::create<VXColorPickerButton>(platform::Rect{0, 0, 22, 22});
    constrainSquare(control, 22);
    control->setTitle("");
    return madeWith(platform::create<VXPropertyPageColorButtonField>(localizer), control, nullptr, configure);
}

// The field has to be built here with the localizer, because its default constructor ends the
// program. It stores its own label, tool tip and bulk-edit texts; with no label view, only the
// last two have somewhere to show.
std::shared_ptr<VXPropertyPageIconButtonField> VXPropertyPageField::iconButtonWithView(
    const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageIconButtonField>& configure) {
    auto control = platform::create<VXIconChooserButton>(platform::Rect{});
    // The button starts from an empty rectangle, so these constraints alone give it a size.
    constrainSquare(control, 22);
    control->setTitle("");
    return madeWith(platform::create<VXPropertyPageIconButtonField>(localizer), control, nullptr, configure);
}

// The view has a fixed size of 480 by 57 points and no label. A page that places it must leave
// that much room.
std::shared_ptr<VXPropertyPageMetaDataField> VXPropertyPageField::metaDataWithView(
    const Configure<VXPropertyPageMetaDataField>& configure) {
    auto control = platform::create<VXOrvexObjectMetadataView>();
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    constrain(control, Attribute::width, 480);
    constrain(control, Attribute::height, 57);
    return madeWith(control, nullptr, configure);
}

std::shared_ptr<VXPropertyPageCheckBoxField> VXPropertyPageField::checkBoxWithView(
    const Configure<VXPropertyPageCheckBoxField>& configure) {
    return checkBoxWithView(VXPropertyPageCheckboxViewOptions::defaultOptions(), configure);
}

// The title is empty, and with no target and an empty selector a click sends no action of its own.
// No label view is attached either, so any caption has to come from the page or from `configure`.
std::shared_ptr<VXPropertyPageCheckBoxField> VXPropertyPageField::checkBoxWithView(
    const VXPropertyPageCheckboxViewOptions& options, const Configure<VXPropertyPageCheckBoxField>& configure) {
    auto control = platform::Button::checkboxWithTitle("", nullptr, platform::Selector{});
    control->setControlSize(options.controlSize);
    return madeWith(control, nullptr, configure);
}

// Same square, untitled and unlabelled form as the icon button, but this field needs no localizer,
// so the shorter `madeWith` can create it.
std::shared_ptr<VXPropertyPageComputerPickerButtonField> VXPropertyPageField::computerPickerButtonWithView(
    const Configure<VXPropertyPageComputerPickerButtonField>& configure) {
    auto control = platform::create<VXComputerPickerButton>();
    constrainSquare(control, 22);
    control->setTitle("");
    return madeWith(control, nullptr, configure);
}

// No size is constrained here, unlike the text fields; height and width are left to the control
// and the page.
std::shared_ptr<VXPropertyPageComboBoxField> VXPropertyPageField::comboBoxWithView(
    const Configure<VXPropertyPageComboBoxField>& configure) {
    return madeWith(platform::create<platform::ComboBox>(), standardLabel(), configure);
}

std::shared_ptr<VXPropertyPageDatePickerField> VXPropertyPageField::datePickerWithView(
    const Configure<VXPropertyPageDatePickerField>& configure) {
    auto control = platform::create<platform::DatePicker>();
    // Chosen explicitly so the date is typed in a plain text field, without a stepper or calendar.
    control->setDatePickerStyle(platform::DatePicker::Style::textField);
    return madeWith(control, standardLabel(), configure);
}

// The control does not come from `singleLineTextField`, so it gets neither the 22-point height nor
// the scrolling set there.
std::shared_ptr<VXPropertyPageGridPasswordTextField> VXPropertyPageField::passwordWithView(
    const Configure<VXPropertyPageGridPasswordTextField>& configure) {
    return madeWith(platform::create<VXFancierPasswordField>(), standardLabel(), configure);
}
