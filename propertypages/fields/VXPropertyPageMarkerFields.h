#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

// Places on a page that the host fills itself: the framework gives them no
// control and no implementation, so it never loads, saves, validates or
// toggles them.
class ORVEXSDKKIT_EXPORT VXPropertyPageNotesField : public VXPropertyPageField {
public:
    std::string className() const override { return "VXPropertyPageNotesField"; }
};

class ORVEXSDKKIT_EXPORT VXPropertyPageSliderField : public VXPropertyPageField {
public:
    std::string className() const override { return "VXPropertyPageSliderField"; }
};

class ORVEXSDKKIT_EXPORT VXPropertyPageSortSettingsField : public VXPropertyPageField {
public:
    std::string className() const override { return "VXPropertyPageSortSettingsField"; }
};

class ORVEXSDKKIT_EXPORT VXPropertyPageColorPanelButtonField : public VXPropertyPageField {
public:
    std::string className() const override { return "VXPropertyPageColorPanelButtonField"; }
};
