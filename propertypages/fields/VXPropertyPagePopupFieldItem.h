/*
 * Holds the data of one pop-up entry for whatever field shows it, and does no loading or saving
 * itself. The constructors differ in what the title is paired with: numbers, strings, an icon, or
 * an enabled flag. Title, indexes, strings and icon have no setter here, while the tooltip and the
 * enabled state can change later. The accessors that return references point into the item, so it
 * must outlive their use.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// One entry of a pop-up field: its title, the stored values it stands for
// (the first is written on save), or strings attached instead of values.
// An empty title or "-" makes it a separator.
class ORVEXSDKKIT_EXPORT VXPropertyPagePopupFieldItem : public platform::Object {
public:
    VXPropertyPagePopupFieldItem() = delete;
    explicit VXPropertyPagePopupFieldItem(std::string title);
    VXPropertyPagePopupFieldItem(std::string title, std::vector<std::int32_t> indexes);
    VXPropertyPagePopupFieldItem(std::string title, std::int32_t index);
    // The enabled flag can be given at construction only together with indexes. An item with an
    // icon or attached strings needs setIsEnabled() afterwards.
    VXPropertyPagePopupFieldItem(std::string title, bool isEnabled, std::vector<std::int32_t> indexes);
    VXPropertyPagePopupFieldItem(std::string title, bool isEnabled, std::int32_t index);
    VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon, std::vector<std::int32_t> indexes);
    VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon, std::int32_t index);
    VXPropertyPagePopupFieldItem(std::string title, std::vector<std::string> representedStrings);
    VXPropertyPagePopupFieldItem(std::string title, const std::string& representedString);
    VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon,
                                 std::vector<std::string> representedStrings);
    VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon, const std::string& representedString);
    // The title "-" and nothing else.
    static std::shared_ptr<VXPropertyPagePopupFieldItem> separatorItem();

    // Title, tooltip and enabled state are virtual, so a subclass can supply them in another way;
    // indexes, strings and icon always come from the members below.
    virtual const std::string& title() const { return title_; }
    virtual const std::string& tooltip() const { return tooltip_; }
    virtual void setTooltip(std::string tooltip) { tooltip_ = std::move(tooltip); }
    virtual bool isEnabled() const { return isEnabled_; }
    virtual void setIsEnabled(bool value) { isEnabled_ = value; }
    const std::vector<std::int32_t>& indexes() const { return indexes_; }
    const std::vector<std::string>& representedStrings() const { return representedStrings_; }
    const platform::ImagePtr& icon() const { return icon_; }

    std::string className() const override { return "VXPropertyPagePopupFieldItem"; }

private:
    std::string title_;
    std::string tooltip_;
    std::vector<std::int32_t> indexes_;
    std::vector<std::string> representedStrings_;
    // Holds for items made without the flag, until setIsEnabled() changes it.
    bool isEnabled_ = true;
    platform::ImagePtr icon_;
};

using VXPropertyPagePopupFieldItemPtr = std::shared_ptr<VXPropertyPagePopupFieldItem>;
