#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXComboBoxCredentialListDataSource.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

// Draws, sizes and guards the rows of a combo box's credential list:
// category rows are taller, drawn in the disabled text colour and cannot be
// selected; a credential's subtitle follows its name after an em dash in the
// smaller secondary font.
class ORVEXSDKKIT_EXPORT VXComboBoxCredentialListTableViewDelegate : public platform::Object,
                                                                     public platform::TableViewDelegate {
public:
    static constexpr double regularRowHeight = 23;
    static constexpr double categoryRowHeight = 26;
    static constexpr double regularBaselineOffset = -3;
    static constexpr double categoryBaselineOffset = -7;

    // The row's item when the table is the list of a combo box whose data
    // source is a credential list; nothing otherwise.
    static VXComboBoxCredentialListDataSource::ItemPtr credentialListItem(std::int64_t row,
                                                                          platform::TableView& tableView);

    bool tableViewShouldSelectRow(platform::TableView& tableView, std::int64_t row) override;
    double tableViewHeightOfRow(platform::TableView& tableView, std::int64_t row) override;
    // A selection that landed on a row that may not be selected is cleared.
    void tableViewSelectionDidChange(platform::TableView& tableView) override;
    void tableViewWillDisplayCell(platform::TableView& tableView, platform::Cell& cell, std::int64_t row) override;

    // Kept for the platform's combo box, which keeps its list's selection in
    // step with its text; nothing here asks it.
    bool isComboBoxSynchronizingSelection() const { return comboBoxSynchronizingSelection_; }
    void setComboBoxSynchronizingSelection(bool value) { comboBoxSynchronizingSelection_ = value; }

    std::string className() const override { return "VXComboBoxCredentialListTableViewDelegate"; }

private:
    bool comboBoxSynchronizingSelection_ = false;
};
