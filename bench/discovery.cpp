// The computer picker filled from discovery on networks of 1,000, 4,000 and
// 16,000 services, each found and resolved in its own turn of the main loop
// (the picker updates between them), beside the same services shown by hand
// in a table of the same four columns, reloaded once. And the picker's search
// over those services, beside an ICU fold-and-search loop over their names
// and host names.
#include <OrvexSDKKit/discovery/VXBonjourService.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/lists/TableColumn.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

#include <string>
#include <vector>

#include "support/FoldSearch.h"
#include "support/Pairs.h"
#include "support/PlainLocalizer.h"

namespace {

using platform::NetService;

// A thousand services per unit of input.
std::int64_t servicesFor(benchmark::State& state) { return 1000 * state.range(0); }

const std::string sshType = "_ssh._tcp.";

// The network's side: it keeps the browser that searches and the service
// last asked to resolve, and answers as the bench tells it.
class Network final : public platform::ServiceDiscoveryEngine {
public:
    void startBrowsing(const std::shared_ptr<platform::NetServiceBrowser>& searching, const std::string&,
                       const std::string&) override {
        browser = searching;
    }
    void stopBrowsing(platform::NetServiceBrowser&) override {}
    void startResolving(const std::shared_ptr<NetService>& service, double) override { resolving = service; }
    void stopResolving(NetService&) override {}

    // The service found, then resolved.
    void announce(std::int64_t number, bool moreComing) {
        auto name = std::to_string(number);
        auto service = std::make_shared<NetService>(sshType, "local.", "Host " + name, shared_from_this());
        browser.lock()->deliverFound(service, moreComing);
        resolving.lock()->deliverResolved("host-" + name + ".local.", 22);
    }

    std::weak_ptr<platform::NetServiceBrowser> browser;
    std::weak_ptr<NetService> resolving;
};

VXComputerPickerViewControllerPtr makePicker() {
    return platform::create<VXComputerPickerViewController>(
        std::make_shared<bench::PlainLocalizer>(), nullptr,
        std::make_shared<VXComputerPickerViewControllerResources>(nullptr, nullptr),
        std::make_shared<VXComputerPickerSettings>(true, true, true, false, std::vector<std::string>{sshType}, ""));
}

void sdk(benchmark::State& state) {
    const auto count = servicesFor(state);
    auto network = std::make_shared<Network>();
    platform::ServiceDiscoveryEngine::setShared(network);
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = makePicker();
        state.ResumeTiming();
        for (std::int64_t number = 0; number < count; ++number) {
            network->announce(number, number + 1 < count);
            platform::RunLoop::main().runUntilIdle();
        }
        benchmark::DoNotOptimize(picker->outlets().tableViewBonjour.lock()->numberOfRows());
        state.PauseTiming();
        picker.reset();
        platform::RunLoop::main().runUntilIdle();
        state.ResumeTiming();
    }
    platform::ServiceDiscoveryEngine::setShared(nullptr);
}

// By hand: the services collected as they resolve and shown once, one cell
// with a text field per column.
class Services final : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    std::int64_t numberOfRowsInTableView(platform::TableView&) override {
        return static_cast<std::int64_t>(services.size());
    }
    std::shared_ptr<platform::View> tableViewViewForTableColumn(platform::TableView&,
                                                                const platform::TableColumnPtr& column,
                                                                std::int64_t row) override {
        const auto& service = *services[std::size_t(row)];
        auto cell = std::make_shared<platform::TableCellView>();
        const auto& identifier = column->identifier();
        cell->setTextField(platform::TextField::labelWithString(identifier == "name"   ? service.name()
                                                                : identifier == "host" ? service.hostname()
                                                                : identifier == "port" ? std::to_string(service.port())
                                                                                       : std::string("SSH")));
        return cell;
    }

    std::vector<VXBonjourService::Ptr> services;
};

void byHand(benchmark::State& state) {
    const auto count = servicesFor(state);
    for (auto _ : state) {
        auto services = std::make_shared<Services>();
        auto table = std::make_shared<platform::TableView>(platform::Rect{0, 0, 430, 300});
        for (const char* column : {"name", "host", "port", "protocol"})
            table->addTableColumn(std::make_shared<platform::TableColumn>(column));
        table->setDelegate(services);
        table->setDataSource(services);
        for (std::int64_t number = 0; number < count; ++number) {
            auto name = std::to_string(number);
            NetService service(sshType, "local.", "Host " + name, nullptr);
            service.deliverResolved("host-" + name + ".local.", 22);
            services->services.push_back(std::make_shared<VXBonjourService>(service));
        }
        table->reloadData();
        benchmark::DoNotOptimize(table->numberOfRows());
    }
}

// One host in a thousand: the table the search leaves is short, so the
// search itself is what is timed.
const std::string searchText = "777.LOCAL";

void searchSDK(benchmark::State& state) {
    const auto count = servicesFor(state);
    auto network = std::make_shared<Network>();
    platform::ServiceDiscoveryEngine::setShared(network);
    auto picker = makePicker();
    for (std::int64_t number = 0; number < count; ++number) network->announce(number, number + 1 < count);
    platform::RunLoop::main().runUntilIdle();
    auto field = picker->outlets().searchFieldBonjour.lock();
    field->setStringValue(searchText);
    // The first search takes the rows it hides out of the table.
    picker->searchFieldBonjour_action(nullptr);
    for (auto _ : state) {
        picker->searchFieldBonjour_action(nullptr);
        benchmark::DoNotOptimize(picker->filteredBonjourServices().size());
    }
    picker.reset();
    platform::ServiceDiscoveryEngine::setShared(nullptr);
}

void searchByHand(benchmark::State& state) {
    std::vector<std::string> names, hosts;
    for (std::int64_t number = 0; number < servicesFor(state); ++number) {
        names.push_back("Host " + std::to_string(number));
        hosts.push_back("host-" + std::to_string(number) + ".local.");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::countFoldedMatches(names, searchText));
        benchmark::DoNotOptimize(bench::countFoldedMatches(hosts, searchText));
    }
}

}  // namespace

ORVEX_BENCH_PAIR(computer_picker_fill, sdk, byHand);
ORVEX_BENCH_PAIR(computer_picker_search, searchSDK, searchByHand);
