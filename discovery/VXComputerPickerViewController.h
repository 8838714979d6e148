#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/discovery/VXBonjourManager.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerDelegate.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerResources.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/ProgressIndicator.h>
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// The computer picker's content: a discovery tab listing the computers that
// DNS service discovery finds, in a table the user can search, and a custom
// tab in which the user types tagged computer entries, one per line. It runs
// one discovery manager per service type of its settings from the moment
// its view loads, and answers the picked entries as text. Create it with
// platform::create; main thread only.
//
// Discovered names and host names are outside input: they are shown as
// plain text and written into entries as they are.
class ORVEXSDKKIT_EXPORT VXComputerPickerViewController : public platform::ViewController,
                                                          public VXBonjourManagerDelegate,
                                                          public platform::TableViewDataSource,
                                                          public platform::TableViewDelegate {
public:
    static constexpr const char* interfaceName = "VXComputerPickerView";
    static inline const platform::Selector searchAction = "searchFieldBonjour_action:";
    static inline const platform::Selector doubleClickAction = "tableView_doubleAction:";

    // What the interface definition connects.
    struct Outlets {
        std::weak_ptr<platform::TabView> tabView;
        std::weak_ptr<platform::TabViewItem> tabViewItemBonjour;
        std::weak_ptr<platform::TabViewItem> tabViewItemCustom;
        std::weak_ptr<platform::ImageView> imageViewBonjourHeader;
        std::weak_ptr<platform::TextField> textFieldBonjourHeader;
        std::weak_ptr<platform::TableView> tableViewBonjour;
        std::weak_ptr<platform::ProgressIndicator> progressIndicatorBonjour;
        std::weak_ptr<platform::TextField> textFieldBonjourProgressLabel;
        std::weak_ptr<platform::SearchField> searchFieldBonjour;
        std::weak_ptr<platform::ImageView> imageViewCustomHeader;
        std::weak_ptr<platform::TextField> textFieldCustomHeader;
        std::weak_ptr<platform::TextView> textViewCustom;
    };

    VXComputerPickerViewController() = delete;
    VXComputerPickerViewController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                                   VXComputerPickerViewControllerResources::Ptr resources,
                                   std::shared_ptr<VXComputerPickerSettings> settings);
    ~VXComputerPickerViewController() override;
    // Loads "VXComputerPickerView", which starts the discovery.
    void setUp() override;
    void viewDidLoad() override;

    // The picked entries, one per line: the selected discovered computers
    // while the discovery tab is shown, else the custom text as typed.
    virtual std::string hosts() const;

    // The search field's action: filters the table again.
    void searchFieldBonjour_action(const std::shared_ptr<platform::Object>& sender);
    // The table's double action: confirms the pick when a row is selected.
    void tableView_doubleAction(const std::shared_ptr<platform::Object>& sender);

    std::shared_ptr<VXComputerPickerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXComputerPickerViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<VXComputerPickerSettings>& settings() const { return settings_; }
    const VXComputerPickerViewControllerResources::Ptr& resources() const { return resources_; }
    const VXLogCategoryPtr& logCategory() const { return logCategory_; }
    const std::vector<std::shared_ptr<VXBonjourManager>>& bonjourManagers() const { return bonjourManagers_; }
    // Every service resolved so far, in manager order.
    const std::vector<VXBonjourService::Ptr>& bonjourServices() const { return bonjourServices_; }
    // What the table shows.
    const std::vector<VXBonjourService::Ptr>& filteredBonjourServices() const { return filteredBonjourServices_; }
    Outlets& outlets() { return outlets_; }
    const Outlets& outlets() const { return outlets_; }

    // Service types and the protocol names entries carry for them; a type
    // that is not listed has the empty protocol.
    static const std::map<std::string, std::string>& protocolNames();
    static std::string protocolName(const std::string& serviceType);

    // The table's data source and delegate.
    std::int64_t numberOfRowsInTableView(platform::TableView& tableView) override;
    std::shared_ptr<platform::View> tableViewViewForTableColumn(platform::TableView& tableView,
                                                                const platform::TableColumnPtr& column,
                                                                std::int64_t row) override;
    bool tableViewShouldEditTableColumn(platform::TableView&, const platform::TableColumnPtr&, std::int64_t) override {
        return false;
    }
    bool tableViewIsGroupRow(platform::TableView&, std::int64_t) override { return false; }

    // Discovery reports: each is logged and schedules an update.
    void bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
        VXBonjourManager& manager, const std::vector<VXBonjourService::Ptr>& services) override;
    void bonjourManagerDidFinishSearchWithResolvedServices(VXBonjourManager& manager,
                                                           const std::vector<VXBonjourService::Ptr>& services) override;
    void bonjourManagerDidCancelSearch(VXBonjourManager& manager) override;
    void bonjourManagerDidFailWithErrorCode(VXBonjourManager& manager, platform::NetServiceErrorCode errorCode,
                                            std::int64_t errorDomain) override;
    void bonjourManagerDidFailWithUnknownError(VXBonjourManager& manager) override;

    std::string className() const override { return "VXComputerPickerViewController"; }

private:
    void log(const std::string& message, VXLogLevel level, const std::string& details);
    void scheduleUpdate();
    void update();
    // Takes the managers' changes since the last update into the lists, and
    // into the table's rows when `rows` (no search hides any).
    void takeChanges(bool rows);
    void applySearchFilter();
    // The selected rows' services, in row order, without rows outside the list.
    std::vector<VXBonjourService::Ptr> selectedServices() const;

    bool didLoad_ = false;
    VXLogCategoryPtr logCategory_;
    std::vector<std::shared_ptr<VXBonjourManager>> bonjourManagers_;
    std::vector<VXBonjourService::Ptr> bonjourServices_;
    std::vector<VXBonjourService::Ptr> filteredBonjourServices_;
    // Per manager, how many of bonjourServices_ are its own and how many of
    // its changes other than appends they show; beside bonjourServices_,
    // the service each was taken from.
    struct Shown {
        std::size_t count = 0;
        std::uint64_t rewrites = 0;
    };
    std::vector<Shown> shown_;
    std::vector<std::shared_ptr<platform::NetService>> sources_;
    bool updateScheduled_ = false;
    VXLocalizerPtr localizer_;
    VXLoggerPtr logger_;
    VXComputerPickerViewControllerResources::Ptr resources_;
    std::shared_ptr<VXComputerPickerSettings> settings_;
    std::weak_ptr<VXComputerPickerViewControllerDelegate> delegate_;
    Outlets outlets_;
};

using VXComputerPickerViewControllerPtr = std::shared_ptr<VXComputerPickerViewController>;
