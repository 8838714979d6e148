#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

#include <OrvexSDKKit/platform/ui/controls/Cell.h>

// The options of the factories that make a field together with its control.
// Plain values; the class-level defaults are made once and never change.

// The limits of a whole-number text field; with `limitSize` the field is
// made just wide enough for the widest number the limits allow.
struct ORVEXSDKKIT_EXPORT VXPropertyPageInt32TextViewOptions {
    std::int32_t minimumValue;
    std::int32_t maximumValue;
    bool limitSize;

    VXPropertyPageInt32TextViewOptions(std::int32_t minimumValue, std::int32_t maximumValue, bool limitSize)
        : minimumValue(minimumValue), maximumValue(maximumValue), limitSize(limitSize) {}

    // The whole 32-bit range, any width.
    static const VXPropertyPageInt32TextViewOptions& defaultOptions();
    // 0 to 65535, five digits wide.
    static const VXPropertyPageInt32TextViewOptions& portOptions();
};

struct ORVEXSDKKIT_EXPORT VXPropertyPagePopupViewOptions {
    platform::ControlSize controlSize;
    bool searchable;

    explicit VXPropertyPagePopupViewOptions(platform::ControlSize controlSize, bool searchable = false)
        : controlSize(controlSize), searchable(searchable) {}

    // Small, not searchable.
    static const VXPropertyPagePopupViewOptions& defaultOptions();
};

struct ORVEXSDKKIT_EXPORT VXPropertyPageCheckboxViewOptions {
    platform::ControlSize controlSize;

    explicit VXPropertyPageCheckboxViewOptions(platform::ControlSize controlSize) : controlSize(controlSize) {}

    // Regular size.
    static const VXPropertyPageCheckboxViewOptions& defaultOptions();
};
