#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/ButtonCell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>

// The look of the small square buttons in and beside text fields: a flat
// bezel with hairline edges (a filled circle from system version 26 on),
// and the image drawn through an inner image cell, inset and shaded by
// state. It adds no click behaviour of its own.
class ORVEXSDKKIT_EXPORT VXTextFieldAccessoryButtonCell : public platform::ButtonCell {
public:
    // An image cell without an image.
    VXTextFieldAccessoryButtonCell();
    explicit VXTextFieldAccessoryButtonCell(platform::ImagePtr imageCell);
    explicit VXTextFieldAccessoryButtonCell(std::string textCell);
    // From an archive: the button cell's keys.
    explicit VXTextFieldAccessoryButtonCell(platform::ArchiveDecoder& decoder);
    // A cell that takes over the given cell's configuration: its image (or
    // its title when it has none), alternate image, image scaling, position
    // and dimming, titles and attributed titles, key equivalent and mask,
    // transparency, sound, how it shows state and highlights, bezel and
    // border, and its target and action. State, enabled state, font and tag
    // start afresh.
    explicit VXTextFieldAccessoryButtonCell(const platform::ButtonCell& regularButtonCell);

    platform::CellPtr copy() const override;

    virtual platform::ImageCellPtr imageCell() const { return imageCell_; }
    virtual void setImageCell(platform::ImageCellPtr cell) { imageCell_ = std::move(cell); }

    void drawBezelWithFrame(platform::Rect frame, platform::View& view) override;
    void drawInteriorWithFrame(platform::Rect frame, platform::View& view) override;
    std::string className() const override { return "VXTextFieldAccessoryButtonCell"; }

protected:
    VXTextFieldAccessoryButtonCell(const VXTextFieldAccessoryButtonCell& other);

private:
    static platform::ImageCellPtr makeImageCell();

    platform::ImageCellPtr imageCell_;
};

using VXTextFieldAccessoryButtonCellPtr = std::shared_ptr<VXTextFieldAccessoryButtonCell>;
