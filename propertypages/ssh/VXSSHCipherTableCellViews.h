#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>

// A check box that tracks the mouse itself: a click toggles it, while a
// press that moves more than 5 points (after the first drag) hands the
// press on to its cell view, so that the row is dragged instead.
class ORVEXSDKKIT_EXPORT VXSSHCipherDraggableCheckbox : public platform::Button {
public:
    VXSSHCipherDraggableCheckbox();
    // From an archive: the button's keys; a check box unless the archive
    // names another type.
    explicit VXSSHCipherDraggableCheckbox(platform::ArchiveDecoder& decoder);

    void mouseDown(const platform::Event& event) override;

    std::string className() const override { return "VXSSHCipherDraggableCheckbox"; }
};

// The row of a category: its name and a reset button. The button's target
// and action are cleared whenever the cell is made or reused; the
// controller sets them as it fills the cell.
class ORVEXSDKKIT_EXPORT VXSSHCipherCategoryTableCellView : public platform::TableCellView {
public:
    using platform::TableCellView::TableCellView;

    // Held weakly.
    std::shared_ptr<platform::Button> buttonReset() const { return buttonReset_.lock(); }
    void setButtonReset(const std::shared_ptr<platform::Button>& button);
    void awakeFromNib() override;
    void prepareForReuse();
    // From an archive, the cell view's keys and then "buttonReset".
    void didDecode(platform::ArchiveDecoder& decoder) override;

    std::string className() const override { return "VXSSHCipherCategoryTableCellView"; }

private:
    std::weak_ptr<platform::Button> buttonReset_;
};

// The row of a cipher: its check box, cleared (off, no target or action)
// whenever the cell is made or reused.
class ORVEXSDKKIT_EXPORT VXSSHCipherTableCellView : public platform::TableCellView {
public:
    using platform::TableCellView::TableCellView;

    // Held weakly.
    std::shared_ptr<platform::Button> checkBox() const { return checkBox_.lock(); }
    void setCheckBox(const std::shared_ptr<platform::Button>& checkBox);
    void awakeFromNib() override;
    void prepareForReuse();
    // From an archive, the cell view's keys and then "checkBox".
    void didDecode(platform::ArchiveDecoder& decoder) override;

    std::string className() const override { return "VXSSHCipherTableCellView"; }

private:
    std::weak_ptr<platform::Button> checkBox_;
};
