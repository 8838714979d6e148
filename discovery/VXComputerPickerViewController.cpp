/*
 * Lists services found on the network in a table, beside a text box for typed entries, and turns
 * the selected tab into text. Loading the view starts one manager per service type; their reports
 * only schedule an update, which pulls the managers' current lists into bonjourServices_ through
 * takeChanges. The table reads filteredBonjourServices_, derived from that list by the search
 * text. bonjourServices_, sources_ and the counts in shown_ describe the same rows, grouped by
 * manager, and must change together.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>

#include <algorithm>
#include <typeinfo>

#include <OrvexSDKKit/discovery/detail/BonjourManagerAccess.h>
#include <OrvexSDKKit/discovery/VXDiscoveryArchiveClasses.h>
#include <OrvexSDKKit/discovery/detail/ComputerSearch.h>
#include <OrvexSDKKit/discovery/detail/DiscoveredEntry.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using Controller = VXComputerPickerViewController;

// These identifiers have to match the columns in the interface file: a column with another one
// gets no title or width here, and no cell either.
const std::string nameColumn = "tableColumnBonjourName";
const std::string computerNameColumn = "tableColumnBonjourComputerName";
const std::string portColumn = "tableColumnBonjourPort";
const std::string protocolColumn = "tableColumnBonjourProtocol";

// The reusable cell view of each column.
const std::map<std::string, std::string>& cellIdentifiers() {
    // Allocated once and never freed, so no destructor runs at exit and the map stays readable
    // during shutdown.
    static const auto& identifiers = *new std::map<std::string, std::string>{
        {nameColumn, "tableViewItemBonjourName"},
        {computerNameColumn, "tableViewItemBonjourComputerName"},
        {portColumn, "tableViewItemBonjourPort"},
        {protocolColumn, "tableViewItemBonjourProtocol"},
    };
    return identifiers;
}

// This English text is itself what localize is given, so an edit here also changes what a
// translation is looked up by.
const std::string bulkAddCustomHeader =
    "Orvex Tolvy will create a separate connection for each line in the entries text box (bulk-add). Note: The display "
    "name can not be changed and is set automatically when you use bulk-add.";

// Works on its own copy, so the settings' text stays as it was: "a;b" becomes the two lines a and
// b.
std::string replaceSemicolonsByLineFeeds(std::string text) {
    std::replace(text.begin(), text.end(), ';', '\n');
    return text;
}

// Whether the row shown for the service still reads as the service does.
bool showsAsIs(const VXBonjourService& shown, const platform::NetService& service) {
    // A missing host name counts as empty. Name and type are not compared, so a change in them
    // alone doesn't refresh a row.
    return shown.port() == service.port() && shown.hostname() == service.hostName().value_or(std::string());
}

}  // namespace

// A class derived from the picker may read the reports; the picker does not.
bool discoverydetail::readsReportedServices(const VXBonjourManagerDelegate& delegate) {
    // typeid gives the object's real class: exactly the picker yields false, a derived class
    // yields true even if it overrides no report. A dynamic_cast could not tell the two apart.
    return typeid(delegate) != typeid(Controller);
}

Controller::VXComputerPickerViewController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                                           VXComputerPickerViewControllerResources::Ptr resources,
                                           std::shared_ptr<VXComputerPickerSettings> settings)
    : platform::ViewController(interfaceName, platform::Bundle::framework()),
      logCategory_(std::make_shared<VXLogCategory>("ComputerPicker")),
      localizer_(std::move(localizer)),
      logger_(std::move(logger)),
      resources_(std::move(resources)),
      settings_(std::move(settings)) {
    vx_registerDiscoveryArchiveClasses();
}

Controller::~VXComputerPickerViewController() {
    // The managers' own teardown stops their browsers.
    for (const auto& manager : bonjourManagers_) manager->setDelegate({});
    // The delegates are cleared first, so that a report made while a manager is torn down can't
    // reach this half-destroyed controller.
    bonjourManagers_.clear();
    // The outlet is weak, so it locks to null if the view has already gone. A table that outlives
    // the controller is cut loose from it.
    if (auto table = outlets_.tableViewBonjour.lock()) {
        table->setDelegate(nullptr);
        table->setDataSource(nullptr);
    }
}

// The order matters: loading the view fills the outlets by their registered names and leads to
// viewDidLoad, which reads them. It also needs shared_from_this, so none of this can move into the
// constructor.
void Controller::setUp() {
    platform::ViewController::setUp();
    // Without arguments the sender is null, which does no harm, as both actions ignore it.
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
    using platform::InterfaceFile;
    auto& o = outlets_;
    InterfaceFile::registerOutlet(*this, "tabView", o.tabView);
    InterfaceFile::registerOutlet(*this, "tabViewItemBonjour", o.tabViewItemBonjour);
    InterfaceFile::registerOutlet(*this, "tabViewItemCustom", o.tabViewItemCustom);
    InterfaceFile::registerOutlet(*this, "imageViewBonjourHeader", o.imageViewBonjourHeader);
    InterfaceFile::registerOutlet(*this, "textFieldBonjourHeader", o.textFieldBonjourHeader);
    InterfaceFile::registerOutlet(*this, "tableViewBonjour", o.tableViewBonjour);
    InterfaceFile::registerOutlet(*this, "progressIndicatorBonjour", o.progressIndicatorBonjour);
    InterfaceFile::registerOutlet(*this, "textFieldBonjourProgressLabel", o.textFieldBonjourProgressLabel);
    InterfaceFile::registerOutlet(*this, "searchFieldBonjour", o.searchFieldBonjour);
    InterfaceFile::registerOutlet(*this, "imageViewCustomHeader", o.imageViewCustomHeader);
    InterfaceFile::registerOutlet(*this, "textFieldCustomHeader", o.textFieldCustomHeader);
    InterfaceFile::registerOutlet(*this, "textViewCustom", o.textViewCustom);
    loadViewIfNeeded();
}

void Controller::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // A second pass would start another manager for each service type and list every computer
    // twice.
    if (didLoad_) return;
    didLoad_ = true;
    auto& o = outlets_;
    // Each outlet is locked once for the whole method, which keeps the views alive even while tabs
    // are removed further down.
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
        // The ellipsis is added after the lookup, so the translated text is the plain word.
        loading += "\u2026";
        progressLabel->setStringValue(loading);
    }

    auto self = std::static_pointer_cast<Controller>(shared_from_this());
    if (settings_->bonjourIsEnabled()) {
        // Searching stays off until update finds that all managers have resolved their services.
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
                // A column absent from the interface file is skipped and the others are still set
                // up.
                if (!found) continue;
                found->setTitle(localizer_->localize(column.title));
                found->setWidth(column.width);
            }
            // The widths set above add up to 430; this then fits the columns to the table.
            table->sizeToFit();
        }
        if (progress) progress->startAnimation(self);
        if (progressLabel) progressLabel->setHidden(false);
        for (const auto& type : settings_->serviceTypes()) {
            auto manager = platform::create<VXBonjourManager>(type, "");
            // The delegate is set before the search begins, so that an early report isn't lost.
            // Such a report only posts an update, which runs after this loop has filled the list.
            manager->setDelegate(std::static_pointer_cast<VXBonjourManagerDelegate>(self));
            manager->beginSearching();
            // This order fixes the order of the rows: shown_[i] belongs to bonjourManagers_[i], so
            // services stay grouped by type as the settings list them.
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
            // Updates are posted, not run at once, so both service lists are still empty here and
            // the table starts with no rows.
            table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
            table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
        }
    } else {
        // No manager is started and no data source set in this case, so the table and its tab go,
        // and hosts() reads the text box.
        if (table) table->removeFromSuperview();
        if (tabView && bonjourItem) tabView->removeTabViewItem(bonjourItem);
    }

    if (settings_->customEntryIsEnabled()) {
        // The ";" list is shown one entry per line, the form in which hosts() gives it back.
        if (textView) textView->setString(replaceSemicolonsByLineFeeds(settings_->hosts()));
        if (customHeader) {
            // canAddMultiple is tested first, so with both flags set the bulk-add text wins.
            if (settings_->canAddMultiple())
                customHeader->setStringValue(localizer_->localize(bulkAddCustomHeader));
            else if (settings_->supportsMultipleDestinationHosts())
                customHeader->setStringValue(
                    localizer_->localize("This connection type allows you to specify multiple entries. Use the "
                                         "textfield below to add, change or remove entries for this connection."));
        }
        // The text box gets the focus only when the discovery branch hasn't given it to the table.
        if (!settings_->bonjourIsEnabled() && textView)
            if (auto window = view()->window()) window->makeFirstResponder(textView);
    } else if (tabView && customItem) {
        tabView->removeTabViewItem(customItem);
    }
}

std::string Controller::hosts() const {
    auto tabView = outlets_.tabView.lock();
    auto selected = tabView ? tabView->selectedTabViewItem() : nullptr;
    // The flag is tested first: once the discovery tab is removed its outlet may lock to null,
    // which would equal a missing selection.
    if (settings_->bonjourIsEnabled() && selected == outlets_.tabViewItemBonjour.lock()) {
        // The line feed goes before each entry but the first, so two rows give two lines with none
        // trailing, and no selection gives an empty text.
        std::string text;
        for (const auto& service : selectedServices()) {
            // In two steps: GCC 12 warns about the overlap of a single `+` at -O3.
            if (!text.empty()) text += '\n';
            text += discoverydetail::discoveredEntry(service->hostname(), service->name(), service->port(),
                                                     protocolName(service->serviceType()));
        }
        return text;
    }
    // The typed text is returned as it stands, blank lines included; splitting it is left to
    // whoever takes the result.
    auto textView = outlets_.textViewCustom.lock();
    return textView ? textView->string() : std::string();
}

std::vector<VXBonjourService::Ptr> Controller::selectedServices() const {
    std::vector<VXBonjourService::Ptr> services;
    auto table = outlets_.tableViewBonjour.lock();
    if (!table) return services;
    // Rows index the filtered list, since that is what the table shows. The bounds test drops a
    // selected row that the list no longer has, as can happen between a new filter and the table's
    // reload.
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
    // Read before the reload, which may drop the selection. If a row was selected and something
    // still matches, the top match is selected; if nothing was selected, it stays that way.
    const auto hadSelection = table->numberOfSelectedRows() > 0;
    table->reloadData();
    if (hadSelection && !filteredBonjourServices_.empty()) table->selectRowIndexes({0}, false);
}

void Controller::tableView_doubleAction(const std::shared_ptr<platform::Object>&) {
    // A double-click without a selected service, such as one in the empty part of the table, is
    // not passed on.
    if (selectedServices().empty()) return;
    if (auto delegate = delegate_.lock()) delegate->computerPickerViewControllerDidDoubleClick(*this);
}

const std::map<std::string, std::string>& Controller::protocolNames() {
    // The keys have to equal the strings of VXBonjourServiceTypes to the letter, trailing dot
    // included, because the lookup is exact. Like cellIdentifiers, the map is never freed.
    static const auto& names = *new std::map<std::string, std::string>{
        {"_ssh._tcp.", "SSH"},   {"_telnet._tcp.", "Telnet"}, {"_rfb._tcp.", "VNC"},
        {"_http._tcp.", "HTTP"}, {"_ftp._tcp.", "FTP"},       {"_sftp-ssh._tcp.", "SFTP"},
    };
    return names;
}

std::string Controller::protocolName(const std::string& serviceType) {
    auto found = protocolNames().find(serviceType);
    // An unknown type gives an empty text: its row shows a blank protocol, and hosts() passes the
    // blank on to the entry.
    return found == protocolNames().end() ? std::string() : found->second;
}

std::int64_t Controller::numberOfRowsInTableView(platform::TableView&) {
    return static_cast<std::int64_t>(filteredBonjourServices_.size());
}

std::shared_ptr<platform::View> Controller::tableViewViewForTableColumn(platform::TableView& tableView,
                                                                        const platform::TableColumnPtr& column,
                                                                        std::int64_t row) {
    // The table may ask for a row that the list doesn't have; null leaves it without a view.
    if (!column || row < 0 || row >= static_cast<std::int64_t>(filteredBonjourServices_.size())) return nullptr;
    auto identifier = cellIdentifiers().find(column->identifier());
    if (identifier == cellIdentifiers().end()) return nullptr;
    auto cell = std::dynamic_pointer_cast<platform::TableCellView>(tableView.makeView(identifier->second));
    if (!cell) return nullptr;
    auto field = cell->textField();
    if (!field) return cell;
    // A reused cell may still hold another row's text, so the field is set in every branch below.
    const auto& service = *filteredBonjourServices_[static_cast<std::size_t>(row)];
    // cellIdentifiers knows four columns, so the last branch can only be the protocol.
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

// The services passed to this and the next report are not used, since update reads the managers'
// own lists later. That is why readsReportedServices can answer false for this class.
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
    // A cancel may be the last report awaited, and only an update notices that all managers are
    // idle.
    scheduleUpdate();
}

void Controller::bonjourManagerDidFailWithErrorCode(VXBonjourManager&, platform::NetServiceErrorCode errorCode,
                                                    std::int64_t errorDomain) {
    std::string details = "Error Code: ";
    details += std::to_string(static_cast<std::int64_t>(errorCode));
    details += ", Error Domain: ";
    details += std::to_string(errorDomain);
    log("Bonjour Manager finished with error", VXLogLevel::error, details);
    // A failure adds no services but still needs an update, for the same reason as a cancel: the
    // progress display is stopped there.
    scheduleUpdate();
}

void Controller::bonjourManagerDidFailWithUnknownError(VXBonjourManager&) {
    log("Bonjour Manager finished with error", VXLogLevel::error, "Unknown Error");
    scheduleUpdate();
}

void Controller::scheduleUpdate() {
    // An update reads the managers when it runs, so one pending update
    // covers every report before it.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    // The task holds the controller weakly, so a picker closed before it runs isn't kept alive and
    // the task does nothing.
    platform::RunLoop::main().post([weak = std::weak_ptr(std::static_pointer_cast<Controller>(shared_from_this()))] {
        if (auto controller = weak.lock()) controller->update();
    });
}

void Controller::update() {
    // Cleared first, so a report that arrives while the rows are being changed posts a new update
    // instead of being lost.
    updateScheduled_ = false;
    auto table = outlets_.tableViewBonjour.lock();
    auto field = outlets_.searchFieldBonjour.lock();
    // With no search, the table shows every service, so a service found or
    // gone changes its own row only.
    const bool rows = table && discoverydetail::ComputerSearch(field ? field->stringValue() : "").isEmpty() &&
                      filteredBonjourServices_.size() == bonjourServices_.size() &&
                      table->numberOfRows() == static_cast<std::int64_t>(filteredBonjourServices_.size());
    // Single-row edits work only if lists and table start in step. With 5 services but a table
    // still counting 4 rows, the indexes would miss, so `rows` is false and the table is reloaded
    // whole. This call must precede applySearchFilter, which copies from the list it brings up to
    // date.
    takeChanges(rows);
    if (!rows) {
        applySearchFilter();
        if (table) table->reloadData();
    }
    const bool idle = std::all_of(bonjourManagers_.begin(), bonjourManagers_.end(),
                                  [](const auto& manager) { return manager->allServicesResolved(); });
    // One manager still resolving keeps the progress display on.
    if (!idle) return;
    if (auto progress = outlets_.progressIndicatorBonjour.lock()) progress->stopAnimation(shared_from_this());
    if (auto label = outlets_.textFieldBonjourProgressLabel.lock()) label->setHidden(true);
    // Nothing here disables the field or starts the progress again, so services found later join
    // the list without either.
    if (field) field->setEnabled(true);
}

// Goes through the managers in order, with `row` at the start of the current one's block. Old rows
// are kept, refreshed or removed first, then new services go in at the block's end. Example: two
// managers show 3 and 2 rows and the first finds a fourth service. `row` moves from 0 to 3, one
// row is inserted there, and the second block starts at 4 and ends at 6.
void Controller::takeChanges(bool rows) {
    using Access = discoverydetail::BonjourManagerAccess;
    // A null table switches off the edits to the filtered list and the table's rows; the caller
    // rebuilds both afterwards.
    auto table = rows ? outlets_.tableViewBonjour.lock() : nullptr;
    auto at = [](auto& list, std::size_t row) { return list.begin() + static_cast<std::ptrdiff_t>(row); };
    // Every change is made at once to the lists and the table's rows, so
    // that the rows above `row` are final and the table reads final ones.
    auto remove = [&](std::size_t row, std::size_t count) {
        // sources_[i] is the manager's own service and bonjourServices_[i] the copy shown for it,
        // so both lose the same range.
        bonjourServices_.erase(at(bonjourServices_, row), at(bonjourServices_, row + count));
        sources_.erase(at(sources_, row), at(sources_, row + count));
        if (!table) return;
        filteredBonjourServices_.erase(at(filteredBonjourServices_, row), at(filteredBonjourServices_, row + count));
        table->removeRows(static_cast<std::int64_t>(row), static_cast<std::int64_t>(count));
    };
    // Adds a slot per manager on the first update and changes nothing later, as managers are only
    // added while the view loads.
    shown_.resize(bonjourManagers_.size());
    std::size_t row = 0;
    for (std::size_t index = 0; index < bonjourManagers_.size(); ++index) {
        const auto& manager = *bonjourManagers_[index];
        const auto& services = Access::resolved(manager);
        auto& shown = shown_[index];
        std::size_t end = row + shown.count;
        // `taken` counts the manager's services that already have a row.
        std::size_t taken = shown.count;
        // If the rewrites value is unchanged and the list hasn't shrunk, its first shown.count
        // services are the ones already shown, so the walk is skipped.
        if (Access::rewrites(manager) != shown.rewrites || services.size() < shown.count) {
            // The manager only appends, removes and resolves again, so its
            // services are those shown, less some, then new ones.
            shown.rewrites = Access::rewrites(manager);
            taken = 0;
            while (row < end) {
                // Counts the run of rows whose source isn't the manager's next service, to remove
                // them in one step. Shown A B C D against A D: A matches, then B and C don't, so
                // `gone` is 2, and after the removal D matches. Once the services run out, the
                // rest of the block goes.
                std::size_t gone = 0;
                while (row + gone < end && (taken == services.size() || sources_[row + gone] != services[taken]))
                    ++gone;
                if (gone) {
                    remove(row, gone);
                    // `row` stays put, because the removal has moved the next row into its place;
                    // only the block's end comes closer.
                    end -= gone;
                    continue;
                }
                if (!showsAsIs(*bonjourServices_[row], *services[taken])) {
                    // A new copy replaces the old one rather than changing it, so a service handed
                    // out by selectedServices keeps its values.
                    bonjourServices_[row] = std::make_shared<VXBonjourService>(*services[taken]);
                    if (table) {
                        filteredBonjourServices_[row] = bonjourServices_[row];
                        table->reloadRow(static_cast<std::int64_t>(row));
                    }
                }
                ++row;
                ++taken;
            }
        }
        // Needed when the walk was skipped, as `row` is then still at the block's start; after a
        // walk it changes nothing.
        row = end;
        // This can't wrap below zero: a skipped walk means at least shown.count services, and the
        // walk raises `taken` only on a match within the list.
        const std::size_t added = services.size() - taken;
        if (added) {
            std::vector<VXBonjourService::Ptr> snapshots;
            snapshots.reserve(added);
            // The rows get copies, so a manager that resolves a service again doesn't alter a
            // shown row until an update compares the two.
            for (auto service = services.begin() + static_cast<std::ptrdiff_t>(taken); service != services.end();
                 ++service)
                snapshots.push_back(std::make_shared<VXBonjourService>(**service));
            // Going in at the block's end, the new rows land before those of the next manager and
            // the grouping holds.
            bonjourServices_.insert(at(bonjourServices_, row), snapshots.begin(), snapshots.end());
            sources_.insert(at(sources_, row), services.begin() + static_cast<std::ptrdiff_t>(taken), services.end());
            if (table) {
                filteredBonjourServices_.insert(at(filteredBonjourServices_, row), snapshots.begin(), snapshots.end());
                // The filtered list has the rows before the table hears of them, because a request
                // for a row beyond the list's end gets no view.
                table->insertRows(static_cast<std::int64_t>(row), static_cast<std::int64_t>(added));
            }
            row += added;
        }
        // The next update compares against this count and shown.rewrites to decide whether it can
        // skip the walk.
        shown.count = services.size();
    }
}

void Controller::applySearchFilter() {
    auto field = outlets_.searchFieldBonjour.lock();
    const discoverydetail::ComputerSearch search(field ? field->stringValue() : std::string());
    if (search.isEmpty()) {
        // Only pointers are copied, so both lists share the same service objects.
        filteredBonjourServices_ = bonjourServices_;
        return;
    }
    // Matches are appended in list order, so the grouping by type survives a search. Name or host
    // name is enough for a match; port and protocol are not searched.
    filteredBonjourServices_.clear();
    for (const auto& service : bonjourServices_)
        if (search.matches(service->name()) || search.matches(service->hostname()))
            filteredBonjourServices_.push_back(service);
}
