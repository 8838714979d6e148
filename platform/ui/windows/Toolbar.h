#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

namespace platform {

// One entry of a window's toolbar: an identifier, a picture with its tool
// tip, and the action it sends to its target when clicked.
class ORVEXSDKKIT_EXPORT ToolbarItem : public Object {
public:
    explicit ToolbarItem(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& itemIdentifier() const { return identifier_; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    ImagePtr image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    // None when the item has no tool tip.
    const std::optional<std::string>& toolTip() const { return toolTip_; }
    void setToolTip(std::optional<std::string> toolTip) { toolTip_ = std::move(toolTip); }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }

    std::string className() const override { return "ToolbarItem"; }

private:
    std::string identifier_;
    std::string label_;
    ImagePtr image_;
    std::optional<std::string> toolTip_;
    std::weak_ptr<Object> target_;
    Selector action_;
};

using ToolbarItemPtr = std::shared_ptr<ToolbarItem>;

// The row of items at the top of a window, one of which may be selected.
class ORVEXSDKKIT_EXPORT Toolbar : public Object {
public:
    const std::vector<ToolbarItemPtr>& items() const { return items_; }
    void setItems(std::vector<ToolbarItemPtr> items) { items_ = std::move(items); }
    const std::optional<std::string>& selectedItemIdentifier() const { return selected_; }
    void setSelectedItemIdentifier(std::optional<std::string> identifier) { selected_ = std::move(identifier); }

    std::string className() const override { return "Toolbar"; }

private:
    std::vector<ToolbarItemPtr> items_;
    std::optional<std::string> selected_;
};

using ToolbarPtr = std::shared_ptr<Toolbar>;

}  // namespace platform
