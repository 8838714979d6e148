#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>

// A table cell for the host's data grids: one line of text truncated at the
// tail, with an optional 16-point icon on the left and one on the right. The
// icons give way first as the column narrows (the left one at 40 points or
// less, the right one at 60 or less).
//
// Its object value is the text (a string or an AttributedStringPtr), or a
// list (std::vector<std::any>) of the text, the left icon and the right icon
// (platform::ImagePtr); missing elements or elements of another type count
// as absent. Any other value draws nothing. The cell draws through two
// sub-cells that it shares with its copies.
class ORVEXSDKKIT_EXPORT VXDataTableGridViewCell : public platform::Cell {
public:
    VXDataTableGridViewCell();
    explicit VXDataTableGridViewCell(std::string textCell);
    explicit VXDataTableGridViewCell(platform::ImagePtr imageCell);
    // From an archive: the cell's keys, then the same sub-cells.
    explicit VXDataTableGridViewCell(platform::ArchiveDecoder& decoder);

    // A new cell at every call.
    static std::shared_ptr<VXDataTableGridViewCell> cell();

    double iconSpacing() const { return iconSpacing_; }
    platform::Size iconSize() const { return iconSize_; }
    double minWidthForDrawingLeftIcon() const { return minWidthForDrawingLeftIcon_; }
    double minWidthForDrawingRightIcon() const { return minWidthForDrawingRightIcon_; }
    const platform::ImageCellPtr& imageCell() const { return imageCell_; }
    const platform::TextFieldCellPtr& textCell() const { return textCell_; }

    // The copy shares this cell's two sub-cells.
    platform::CellPtr copy() const override;
    void drawInteriorWithFrame(platform::Rect frame, platform::View& view) override;
    std::string className() const override { return "VXDataTableGridViewCell"; }

protected:
    VXDataTableGridViewCell(const VXDataTableGridViewCell& other);
    // The member-by-member copy of the platform's cell; subclasses answer
    // with their own class.
    virtual platform::CellPtr memberwiseCopy() const;

private:
    void buildSubcells();
    void prepareImageCell(const platform::ImagePtr& icon, platform::View& view, bool dark);

    double iconSpacing_ = 22;
    platform::Size iconSize_{16, 16};
    double minWidthForDrawingLeftIcon_ = 40;
    double minWidthForDrawingRightIcon_ = 60;
    platform::ImageCellPtr imageCell_;
    platform::TextFieldCellPtr textCell_;
};
