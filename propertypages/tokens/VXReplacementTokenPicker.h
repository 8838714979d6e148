#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>

class VXReplacementTokenPicker;

// Which picker a default creation makes.
enum class VXReplacementTokenPickerKind : std::int64_t { menu = 0, popover = 1 };

// Nothing for a raw value that names no picker.
ORVEXSDKKIT_EXPORT std::optional<VXReplacementTokenPickerKind> VXReplacementTokenPickerKindFromRawValue(
    std::int64_t rawValue);

// Told about the token the user chose: at most once per choice, and only for
// a leaf that is no separator.
class ORVEXSDKKIT_EXPORT VXReplacementTokenPickerDelegate {
public:
    virtual ~VXReplacementTokenPickerDelegate() = default;
    virtual void replacementTokenPickerDidSelectToken(VXReplacementTokenPicker& picker,
                                                      const VXReplacementTokenPtr& token) = 0;
};

// Shows a tree of tokens next to a view and reports the chosen one.
class ORVEXSDKKIT_EXPORT VXReplacementTokenPicker {
public:
    virtual ~VXReplacementTokenPicker() = default;
    virtual const std::vector<VXReplacementTokenPtr>& tokens() const = 0;
    // Held weakly.
    virtual std::shared_ptr<VXReplacementTokenPickerDelegate> delegate() const = 0;
    virtual void setDelegate(const std::shared_ptr<VXReplacementTokenPickerDelegate>& delegate) = 0;
    virtual void showRelativeToView(const std::shared_ptr<platform::View>& view) = 0;
};

using VXReplacementTokenPickerPtr = std::shared_ptr<VXReplacementTokenPicker>;
