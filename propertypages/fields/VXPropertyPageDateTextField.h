#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>

// A date shown as text; the format is for the host, the binding is the
// single-line text field's.
class ORVEXSDKKIT_EXPORT VXPropertyPageDateTextField : public VXPropertyPageStringTextField {
public:
    virtual const std::string& dateFormat() const { return dateFormat_; }
    virtual void setDateFormat(std::string format) { dateFormat_ = std::move(format); }

    std::string className() const override { return "VXPropertyPageDateTextField"; }

private:
    std::string dateFormat_ = "dd.MM.yyyy HH:mm:ss";
};
