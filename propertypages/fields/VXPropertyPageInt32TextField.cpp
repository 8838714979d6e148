#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdint>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>
#include <OrvexSDKKit/propertypages/fields/detail/TextFieldToggles.h>

namespace {

constexpr std::int64_t formattingError = 2048;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void refuse(const std::string& text) {
    platform::raise(
        platform::Error::make("NSCocoaErrorDomain", formattingError, "The value \u201c" + text + "\u201d is invalid."));
}

// The text as a whole number: blanks around it allowed, a sign, digits and
// nothing else, inside the 32-bit range.
std::int32_t wholeNumber(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    // from_chars takes a minus but no plus; a plus takes no second sign.
    if (begin + 1 < end && text[begin] == '+' && text[begin + 1] != '-') ++begin;
    std::int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [stop, problem] = std::from_chars(first, last, value);
    if (first == last || problem != std::errc() || stop != last) refuse(text);
    return value;
}

// The field's number: read with the control's number formatter, within its
// limits, when it has one; a whole 32-bit number either way; 0 for empty
// text.
std::int32_t numberIn(const platform::TextField& control) {
    const std::string text = control.stringValue();
    // A cleared field is no mistake: the control reads empty text as 0,
    // with a formatter or without, and so a person can clear a port.
    if (text.empty()) return 0;
    auto formatter = std::dynamic_pointer_cast<platform::NumberFormatter>(control.formatter());
    if (!formatter) return wholeNumber(text);
    const auto number = formatter->numberFromString(text);
    if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
        refuse(text);
    return static_cast<std::int32_t>(*number);
}

}  // namespace

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageInt32TextField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageInt32TextFieldImpl>(*this);
    implementation->setLabelText(labelText());
    if (auto control = std::dynamic_pointer_cast<platform::TextField>(view()))
        control->setPlaceholderString(placeholderText());
    return implementation;
}

VXPropertyPageInt32TextFieldImpl::VXPropertyPageInt32TextFieldImpl(
    std::shared_ptr<VXPropertyPageInt32TextField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPageInt32TextFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::loadBinding<platform::TextField>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextField& control) {
            control.setIntegerValue(VXDataPropertyValues::Int32::read(container, key));
        });
}

void VXPropertyPageInt32TextFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::saveBinding<platform::TextField>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextField& control) {
            VXDataPropertyValues::Int32::write(container, key, numberIn(control));
        });
}

void VXPropertyPageInt32TextFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleTextFieldEnabled(*field_, field, enabled);
}

void VXPropertyPageInt32TextFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleTextFieldReadOnly(*field_, field, readOnly);
}
