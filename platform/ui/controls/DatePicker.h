#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/ui/controls/Control.h>
#include <OrvexSDKKit/platform/values/Date.h>

namespace platform {

// A control that edits a moment in time.
class ORVEXSDKKIT_EXPORT DatePicker : public Control {
public:
    DatePicker() = default;
    explicit DatePicker(Rect frame) : Control(frame) {}

    // How it shows the date, as the platform's raw values.
    enum class Style : std::uint64_t { textFieldAndStepper = 0, clockAndCalendar = 1, textField = 2 };

    Date dateValue() const { return date_; }
    void setDateValue(Date date) { date_ = date; }
    Style datePickerStyle() const { return style_; }
    void setDatePickerStyle(Style style) { style_ = style; }

    std::string className() const override { return "DatePicker"; }

private:
    Date date_ = Date::now();
    Style style_ = Style::textFieldAndStepper;
};

using DatePickerPtr = std::shared_ptr<DatePicker>;

}  // namespace platform
