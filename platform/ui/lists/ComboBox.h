#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/NotFound.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

class ComboBox;

// Where a combo box that uses a data source takes its items; every member
// but the count is optional.
class ORVEXSDKKIT_EXPORT ComboBoxDataSource {
public:
    virtual ~ComboBoxDataSource() = default;
    virtual std::int64_t numberOfItemsInComboBox(ComboBox& comboBox) = 0;
    virtual std::any comboBoxObjectValueForItemAtIndex(ComboBox&, std::int64_t) { return {}; }
    // The completion of the typed text; empty for none.
    virtual std::string comboBoxCompletedString(ComboBox&, const std::string&) { return {}; }
    // The index of the item with exactly this text; notFound for none.
    virtual std::int64_t comboBoxIndexOfItemWithStringValue(ComboBox&, const std::string&) { return notFound; }
};

// A text field with a list to choose from: its own items or a data
// source's. The list pops up in a child window of the field's window (a
// table in a scroll view); the user's choice becomes the field's text and
// sends the action. While it completes, typing a prefix of an item fills in
// the rest.
class ORVEXSDKKIT_EXPORT ComboBox : public TextField, public TableViewDataSource {
public:
    // Posted with the combo box as object just before its list opens, and
    // just before it closes.
    static constexpr const char* willPopUpNotification = "NSComboBoxWillPopUpNotification";
    static constexpr const char* willDismissNotification = "NSComboBoxWillDismissNotification";

    ComboBox();
    explicit ComboBox(Rect frame);
    // From an archive: the text field's keys; the strings under "items"
    // become its items.
    explicit ComboBox(ArchiveDecoder& decoder);

    bool usesDataSource() const { return usesDataSource_; }
    void setUsesDataSource(bool value) { usesDataSource_ = value; }
    std::shared_ptr<ComboBoxDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<ComboBoxDataSource>& source) { dataSource_ = source; }

    // The own items (when no data source is used).
    const std::vector<std::any>& objectValues() const { return items_; }
    void addItemWithObjectValue(std::any value);
    void addItemsWithObjectValues(const std::vector<std::any>& values);
    void addItemsWithObjectValues(const std::vector<std::string>& values);
    void insertItemWithObjectValue(std::any value, std::size_t index);
    void removeItemAtIndex(std::size_t index);
    void removeAllItems();

    std::int64_t numberOfItems();
    std::any itemObjectValueAtIndex(std::int64_t index);
    // The item as text (a string, or a number written out).
    std::string itemStringValueAtIndex(std::int64_t index);
    // -1 for none.
    std::int64_t indexOfSelectedItem() const { return selected_; }
    void selectItemAtIndex(std::int64_t index);
    void deselectItemAtIndex(std::int64_t index);

    bool completes() const { return completes_; }
    void setCompletes(bool value) { completes_ = value; }
    std::int64_t numberOfVisibleItems() const { return visibleItems_; }
    void setNumberOfVisibleItems(std::int64_t count) { visibleItems_ = count < 1 ? 1 : count; }
    double itemHeight() const { return itemHeight_; }
    void setItemHeight(double height) { itemHeight_ = height; }
    bool hasVerticalScroller() const { return hasVerticalScroller_; }
    void setHasVerticalScroller(bool value) { hasVerticalScroller_ = value; }

    // The pop-up list: shown as a child window below the field.
    bool isPopUpListShown() const { return listWindow_ != nullptr; }
    std::shared_ptr<Window> popUpListWindow() const { return listWindow_; }
    std::shared_ptr<TableView> popUpListTableView() const { return listTable_; }
    void reloadData();
    // Scrolls the open list so that the item is its first visible row.
    void scrollItemAtIndexToTop(std::int64_t index);

    // What the user does: clicks the arrow (the list opens or closes),
    // chooses a row of the open list, types text.
    void userClicksArrow();
    void userChoosesItemInList(std::int64_t index);
    void userTypes(const std::string& text);

    std::int64_t numberOfRowsInTableView(TableView& tableView) override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "ComboBox"; }

private:
    void showList();
    void closeList();

    bool usesDataSource_ = false;
    std::weak_ptr<ComboBoxDataSource> dataSource_;
    std::vector<std::any> items_;
    std::int64_t selected_ = -1;
    bool completes_ = false;
    std::int64_t visibleItems_ = 5;
    double itemHeight_ = 16;
    bool hasVerticalScroller_ = true;
    std::shared_ptr<Window> listWindow_;
    std::shared_ptr<TableView> listTable_;
};

using ComboBoxPtr = std::shared_ptr<ComboBox>;

}  // namespace platform
