#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/controls/VXComboBoxCredentialListDataSource.h>
#include <OrvexSDKKit/controls/VXComboBoxCredentialListTableViewDelegate.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>

// A combo box whose pop-up list takes a table-view delegate of the owner's
// choice: while the list is open, the next drawing of the combo box puts the
// delegate into the list's table. On top of that it can show a credential
// list (names with subtitles under category rows). Made with platform::create.
class ORVEXSDKKIT_EXPORT VXComboBox : public platform::ComboBox {
public:
    using ComboBox::ComboBox;
    // From an archive: the combo box's keys only; it observes its list from
    // awakeFromNib() on, once the interface file it came from is loaded.
    explicit VXComboBox(platform::ArchiveDecoder& decoder) : ComboBox(decoder), isFromArchive_(true) {}
    // Observes the list at once, unless the combo box came from an archive.
    void setUp() override;
    void awakeFromNib() override;

    // Observes the list opening and closing; runs once.
    void setUpPopUpObservation();
    bool isPopUpOpen() const { return isPopUpOpen_; }

    // Held weakly; the table receives it at the next drawing while the list
    // is open.
    std::shared_ptr<platform::TableViewDelegate> tableViewDelegate() const { return tableViewDelegate_.lock(); }
    void setTableViewDelegate(const std::shared_ptr<platform::TableViewDelegate>& delegate) {
        tableViewDelegate_ = delegate;
    }
    // The same storage untyped, for bridged hosts: an object that is no
    // table-view delegate stores none.
    std::shared_ptr<platform::Object> monobjcTableViewDelegate() const;
    void setMonobjcTableViewDelegate(const std::shared_ptr<platform::Object>& delegate);

    // Setting a list installs a credential-list data source and delegate
    // (held by the combo box); none removes them and data-source mode.
    std::optional<std::vector<VXComboBoxCredentialListDataSource::ItemPtr>> credentialListItems() const;
    void setCredentialListItems(const std::optional<std::vector<VXComboBoxCredentialListDataSource::ItemPtr>>& items);

    void draw(platform::Rect dirtyRect, platform::GraphicsContext& context) override;
    std::string className() const override { return "VXComboBox"; }

private:
    void installTableViewDelegateIfNeeded();
    std::shared_ptr<platform::TableView> popUpTableView() const;

    bool isInitialized_ = false;
    bool isFromArchive_ = false;
    bool isPopUpOpen_ = false;
    std::weak_ptr<platform::TableViewDelegate> tableViewDelegate_;
    platform::NotificationCenter::ObservationPtr willPopUpObservation_;
    platform::NotificationCenter::ObservationPtr willDismissObservation_;
    std::shared_ptr<VXComboBoxCredentialListDataSource> credentialListDataSource_;
    std::shared_ptr<VXComboBoxCredentialListTableViewDelegate> credentialListDelegate_;
};

using VXComboBoxPtr = std::shared_ptr<VXComboBox>;
