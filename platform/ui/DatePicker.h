/*
 * A control holding a Date beside the string value it inherits. Setting the date neither changes
 * that string nor sends the action.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/Control.h>
#include <OrvexSDKKit/platform/values/Date.h>

namespace platform {

// A control that edits a moment in time.
class ORVEXSDKKIT_EXPORT DatePicker : public Control {
public:
    DatePicker() = default;
    explicit DatePicker(Rect frame) : Control(frame) {}

    Date dateValue() const { return date_; }
    void setDateValue(Date date) { date_ = date; }

    std::string className() const override { return "DatePicker"; }

private:
    // Evaluated at construction, so a new picker starts at the moment it was made.
    Date date_ = Date::now();
};

using DatePickerPtr = std::shared_ptr<DatePicker>;

}  // namespace platform
