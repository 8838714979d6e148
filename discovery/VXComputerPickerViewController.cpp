#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>

#include <algorithm>

#include <OrvexSDKKit/discovery/detail/ComputerPickerInterfaces.h>
#include <OrvexSDKKit/discovery/detail/ComputerSearch.h>
#include <OrvexSDKKit/discovery/detail/DiscoveredEntry.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using Controller = VXComputerPickerViewController;

const std::string nameColumn = "tableColumnBonjourName";
const std::string computerNameColumn = "tableColumnBonjourComputerName";
const std::string portColumn = "tableColumnBonjourPort";
const std::string protocolColumn = "tableColumnBonjourProtocol";

// The reusable cell view of each column.
const std::map<std::string, std::string>& cellIdentifiers() {
    static const auto& identifiers = *new std::map<std::string, std::string>{
        {nameColumn, "tableViewItemBonjourName"},
        {computerNameColumn, "tableViewItemBonjourComputerName"},
        {portColumn, "tableViewItemBonjourPort"},
        {protocolColumn, "tableViewItemBonjourProtocol"},
    };
    return identifiers;
}

const std::string bulkAddCustomHeader =
    "Orvex Tolvy will create a separate connection for each line in the entries text box (bulk-add). Note: The display "
    "name can not be changed and is set automatically when you use bulk-add.";

std::string replaceSemicolonsByLineFeeds(std::string text) {
    std::replace(text.begin(), text.end(), ';', '\n');
    return text;
}

}  // namespace

Controller::VXComputerPickerViewController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                                           VXComputerPickerViewControllerResources::Ptr resources,
                                           std::shared_ptr<VXComputerPickerSettings> settings)
    : platform::ViewController(interfaceName),
      logCategory_(std::make_shared<VXLogCategory>("ComputerPicker")),
      localizer_(std::move(localizer)),
      logger_(std::move(logger)),
      resources_(std::move(resources)),
      settings_(std::move(settings)) {
    discoverydetail::registerComputerPickerInterfaces();
}

Controller::~VXComputerPickerViewController() {
    // The managers' own teardown stops their browsers.
    for (const auto& manager : bonjourManagers_) manager->setDelegate({});
    bonjourManagers_.clear();
    if (auto table = outlets_.tableViewBonjour.lock()) {
        table->setDelegate(nullptr);
        table->setDataSource(nullptr);
    }
}

void Controller::setUp() {
    platform::ViewController::setUp();
    registerSelector(searchAction, [this](const platform::Arguments& arguments) -> std::any {
        searchFieldBonjour_action(arguments.empty() ? nullptr
                                                    : std::any_cast<std::shared_ptr<platform::Object>>(arguments[0]));
        return {};
    });
    registerSelector(doubleClickAction, [this](const platform::Arguments& arguments) -> std::any {
        tableView_doubleAction(arguments.empty() ? nullptr
                                                 : std::any_cast<std::shared_ptr<platform::Object>>(arguments[0]));
        return {};
    });
    loadViewIfNeeded();
}

void Controller::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    if (didLoad_) return;
    didLoad_ = true;
    auto& o = outlets_;
    auto tabView = o.tabView.lock();
    auto textView = o.textViewCustom.lock();
    auto searchField = o.searchFieldBonjour.lock();
    auto table = o.tableViewBonjour.lock();
    auto progress = o.progressIndicatorBonjour.lock();
    auto progressLabel = o.textFieldBonjourProgressLabel.lock();
    auto bonjourHeader = o.textFieldBonjourHeader.lock();
    auto customHeader = o.textFieldCustomHeader.lock();
    auto bonjourItem = o.tabViewItemBonjour.lock();
    auto customItem = o.tabViewItemCustom.lock();

    if (textView) textView->setTextColor(platform::Color::text());
    if (auto image = o.imageViewBonjourHeader.lock()) image->setImage(resources_->bonjourHeaderImage());
    if (auto image = o.imageViewCustomHeader.lock()) image->setImage(resources_->customHeaderImage());
    // The discovery tab is named after the technology, in every language.
    if (bonjourItem) bonjourItem->setLabel("Bonjour");
    if (customItem) customItem->setLabel(localizer_->localize("Custom"));
    if (customHeader) customHeader->setStringValue(localizer_->localize(bulkAddCustomHeader));
    if (searchField) searchField->setPlaceholderString(localizer_->localize("Search Computers"));
    if (progressLabel) {
        std::string loading = localizer_->localize("Loading");
        loading += "\u2026";
        progressLabel->setStringValue(loading);
    }

    auto self = std::static_pointer_cast<Controller>(shared_from_this());
    if (settings_->bonjourIsEnabled()) {
        if (searchField) searchField->setEnabled(false);
        if (table) {
            table->setAllowsMultipleSelection(settings_->canAddMultiple());
            table->setTarget(self);
            table->setDoubleAction(doubleClickAction);
            struct Column {
                const std::string& identifier;
                const char* title;
                double width;
            };
            for (const Column& column :
                 {Column{nameColumn, "Name", 165}, Column{computerNameColumn, "Computer Name", 165},
                  Column{portColumn, "Port", 40}, Column{protocolColumn, "Protocol", 60}}) {
                auto found = table->tableColumnWithIdentifier(column.identifier);
                if (!found) continue;
                found->setTitle(localizer_->localize(column.title));
                found->setWidth(column.width);
            }
            table->sizeToFit();
        }
        if (progress) progress->startAnimation(self);
        if (progressLabel) progressLabel->setHidden(false);
        for (const auto& type : settings_->serviceTypes()) {
            auto manager = platform::create<VXBonjourManager>(type, "");
            manager->setDelegate(std::static_pointer_cast<VXBonjourManagerDelegate>(self));
            manager->beginSearching();
            bonjourManagers_.push_back(manager);
        }
        if (bonjourHeader)
            bonjourHeader->setStringValue(localizer_->localize(
                settings_->canAddMultiple()
                    ? "Orvex Tolvy will create a separate connection for each selected computer (bulk-add). Note: The "
                      "display name and other properties are set automatically when you use Bonjour discovery."
                    : "Orvex Tolvy will use the values of the selected computer provided through Bonjour discovery to "
                      "automatically fill fields like Computer Name and Display Name."));
        if (table) {
            if (auto window = view()->window()) window->makeFirstResponder(table);
            table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
            table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
        }
    } else {
        if (table) table->removeFromSuperview();
        if (tabView && bonjourItem) tabView->removeTabViewItem(bonjourItem);
    }

    if (settings_->customEntryIsEnabled()) {
        if (textView) textView->setString(replaceSemicolonsByLineFeeds(settings_->hosts()));
        if (customHeader) {
            if (settings_->canAddMultiple())
                customHeader->setStringValue(localizer_->localize(bulkAddCustomHeader));
            else if (settings_->supportsMultipleDestinationHosts())
                customHeader->setStringValue(
                    localizer_->localize("This connection type allows you to specify multiple entries. Use the "
                                         "textfield below to add, change or remove entries for this connection."));
        }
        if (!settings_->bonjourIsEnabled() && textView)
            if (auto window = view()->window()) window->makeFirstResponder(textView);
    } else if (tabView && customItem) {
        tabView->removeTabViewItem(customItem);
    }
}

std::string Controller::hosts() const {
    auto tabView = outlets_.tabView.lock();
    auto selected = tabView ? tabView->selectedTabViewItem() : nullptr;
    if (settings_->bonjourIsEnabled() && selected == outlets_.tabViewItemBonjour.lock()) {
        std::string text;
        for (const auto& service : selectedServices()) {
            // In two steps: GCC 12 warns about the overlap of a single `+` at -O3.
            if (!text.empty()) text += '\n';
            text += discoverydetail::discoveredEntry(service->hostname(), service->name(), service->port(),
                                                     protocolName(service->serviceType()));
        }
        return text;
    }
    auto textView = outlets_.textViewCustom.lock();
    return textView ? textView->string() : std::string();
}

std::vector<VXBonjourService::Ptr> Controller::selectedServices() const {
    std::vector<VXBonjourService::Ptr> services;
    auto table = outlets_.tableViewBonjour.lock();
    if (!table) return services;
    for (std::int64_t row : table->selectedRowIndexes())
        if (row >= 0 && row < static_cast<std::int64_t>(filteredBonjourServices_.size()))
            services.push_back(filteredBonjourServices_[static_cast<std::size_t>(row)]);
    return services;
}

void Controller::searchFieldBonjour_action(const std::shared_ptr<platform::Object>&) {
    if (!isViewLoaded()) return;
    auto table = outlets_.tableViewBonjour.lock();
    if (!table) return applySearchFilter();
    applySearchFilter();
    const auto hadSelection = table->numberOfSelectedRows() > 0;
    table->reloadData();
    if (hadSelection && !filteredBonjourServices_.empty()) table->selectRowIndexes({0}, false);
}

void Controller::tableView_doubleAction(const std::shared_ptr<platform::Object>&) {
    if (selectedServices().empty()) return;
    if (auto delegate = delegate_.lock()) delegate->computerPickerViewControllerDidDoubleClick(*this);
}

const std::map<std::string, std::string>& Controller::protocolNames() {
    static const auto& names = *new std::map<std::string, std::string>{
        {"_ssh._tcp.", "SSH"},   {"_telnet._tcp.", "Telnet"}, {"_rfb._tcp.", "VNC"},
        {"_http._tcp.", "HTTP"}, {"_ftp._tcp.", "FTP"},       {"_sftp-ssh._tcp.", "SFTP"},
    };
    return names;
}

std::string Controller::protocolName(const std::string& serviceType) {
    auto found = protocolNames().find(serviceType);
    return found == protocolNames().end() ? std::string() : found->second;
}

std::int64_t Controller::numberOfRowsInTableView(platform::TableView&) {
    return static_cast<std::int64_t>(filteredBonjourServices_.size());
}

std::shared_ptr<platform::View> Controller::tableViewViewForTableColumn(platform::TableView& tableView,
                                                                        const platform::TableColumnPtr& column,
                                                                        std::int64_t row) {
    if (!column || row < 0 || row >= static_cast<std::int64_t>(filteredBonjourServices_.size())) return nullptr;
    auto identifier = cellIdentifiers().find(column->identifier());
    if (identifier == cellIdentifiers().end()) return nullptr;
    auto cell = std::dynamic_pointer_cast<platform::TableCellView>(tableView.makeView(identifier->second));
    if (!cell) return nullptr;
    auto field = cell->textField();
    if (!field) return cell;
    const auto& service = *filteredBonjourServices_[static_cast<std::size_t>(row)];
    if (column->identifier() == nameColumn)
        field->setStringValue(service.name());
    else if (column->identifier() == computerNameColumn)
        field->setStringValue(service.hostname());
    else if (column->identifier() == portColumn)
        field->setStringValue(std::to_string(service.port()));
    else
        field->setStringValue(protocolName(service.serviceType()));
    return cell;
}

void Controller::log(const std::string& message, VXLogLevel level, const std::string& details) {
    if (logger_) logger_->log(message, level, logCategory_, details);
}

void Controller::bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
    VXBonjourManager&, const std::vector<VXBonjourService::Ptr>&) {
    log("Bonjour Manager finished incremental search", VXLogLevel::verbose, "");
    scheduleUpdate();
}

void Controller::bonjourManagerDidFinishSearchWithResolvedServices(VXBonjourManager&,
                                                                   const std::vector<VXBonjourService::Ptr>&) {
    log("Bonjour Manager finished search", VXLogLevel::verbose, "");
    scheduleUpdate();
}

void Controller::bonjourManagerDidCancelSearch(VXBonjourManager&) {
    log("Bonjour Manager cancelled search", VXLogLevel::verbose, "");
    scheduleUpdate();
}

void Controller::bonjourManagerDidFailWithErrorCode(VXBonjourManager&, platform::NetServiceErrorCode errorCode,
                                                    std::int64_t errorDomain) {
    std::string details = "Error Code: ";
    details += std::to_string(static_cast<std::int64_t>(errorCode));
    details += ", Error Domain: ";
    details += std::to_string(errorDomain);
    log("Bonjour Manager finished with error", VXLogLevel::error, details);
    scheduleUpdate();
}

void Controller::bonjourManagerDidFailWithUnknownError(VXBonjourManager&) {
    log("Bonjour Manager finished with error", VXLogLevel::error, "Unknown Error");
    scheduleUpdate();
}

void Controller::scheduleUpdate() {
    platform::RunLoop::main().post([weak = std::weak_ptr(std::static_pointer_cast<Controller>(shared_from_this()))] {
        if (auto controller = weak.lock()) controller->update();
    });
}

void Controller::update() {
    bonjourServices_.clear();
    for (const auto& manager : bonjourManagers_) {
        auto services = manager->resolvedServices();
        bonjourServices_.insert(bonjourServices_.end(), services.begin(), services.end());
    }
    applySearchFilter();
    if (auto table = outlets_.tableViewBonjour.lock()) table->reloadData();
    const bool idle = std::all_of(bonjourManagers_.begin(), bonjourManagers_.end(),
                                  [](const auto& manager) { return manager->allServicesResolved(); });
    if (!idle) return;
    if (auto progress = outlets_.progressIndicatorBonjour.lock()) progress->stopAnimation(shared_from_this());
    if (auto label = outlets_.textFieldBonjourProgressLabel.lock()) label->setHidden(true);
    if (auto field = outlets_.searchFieldBonjour.lock()) field->setEnabled(true);
}

void Controller::applySearchFilter() {
    auto field = outlets_.searchFieldBonjour.lock();
    const discoverydetail::ComputerSearch search(field ? field->stringValue() : std::string());
    if (search.isEmpty()) {
        filteredBonjourServices_ = bonjourServices_;
        return;
    }
    filteredBonjourServices_.clear();
    for (const auto& service : bonjourServices_)
        if (search.matches(service->name()) || search.matches(service->hostname()))
            filteredBonjourServices_.push_back(service);
}
