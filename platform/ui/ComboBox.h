#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/TextField.h>

namespace platform {

// A text field with a list of values to pick from; the text stays free.
class ORVEXSDKKIT_EXPORT ComboBox : public TextField {
public:
    ComboBox() = default;
    explicit ComboBox(Rect frame) : TextField(frame) {}

    const std::vector<std::string>& objectValues() const { return items_; }
    void addItemsWithObjectValues(const std::vector<std::string>& values);
    void removeAllItems() { items_.clear(); }

    std::string className() const override { return "ComboBox"; }

private:
    std::vector<std::string> items_;
};

using ComboBoxPtr = std::shared_ptr<ComboBox>;

}  // namespace platform
