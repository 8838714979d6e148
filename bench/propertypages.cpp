// Loading a page: the hosting controller running the default binding of
// every field of a page, beside reading the same keys from the container
// directly. A unit is a page of 50 integer fields. Saving it likewise:
// every field validated, then its text read as a number and written, beside
// writing the same 50 numbers to the container directly.
//
// Two more rows split the load's cost against the same 50 reads: the page
// loaded from a container that answers without looking anything up (what
// the page's own steps cost), and the 50 reads each shown in its field by
// hand (what any load has to do).
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>

#include "support/InMemoryDataContainer.h"
#include "support/Pairs.h"

namespace {

constexpr int fieldsPerPage = 50;

std::string keyOf(int index) { return "Setting" + std::to_string(index); }

class FiftyFieldPage : public VXPropertyPageViewController {
public:
    FiftyFieldPage() : VXPropertyPageViewController(std::nullopt, nullptr, nullptr) {}
    std::string name() const override { return "Settings"; }
    void loadView() override {
        setView(std::make_shared<platform::View>());
        for (int i = 0; i < fieldsPerPage; ++i) {
            auto field = platform::create<VXPropertyPageInt32TextField>();
            controls.push_back(std::make_shared<platform::TextField>());
            field->setView(controls.back());
            field->setPropertyNames({keyOf(i)});
            addField(field);
        }
    }
    std::vector<std::shared_ptr<platform::TextField>> controls;
};

// Every number answered at once, as a container holding one value would.
class ImmediateDataContainer : public bench::InMemoryDataContainer {
public:
    std::optional<platform::Number> int32NumberForKey(const std::string& key, platform::ErrorPtr* error) override;
};

template <class Container = bench::InMemoryDataContainer>
struct Fixture {
    std::shared_ptr<Container> container = std::make_shared<Container>();
    std::shared_ptr<FiftyFieldPage> page = std::make_shared<FiftyFieldPage>();
    std::shared_ptr<VXPropertyPageCollectionHostingViewController> controller;
    std::vector<std::string> keys;
    Fixture() {
        for (int i = 0; i < fieldsPerPage; ++i) keys.push_back(keyOf(i));
        for (int i = 0; i < fieldsPerPage; ++i) {
            platform::ErrorPtr error;
            container->setInt32(i, keyOf(i), &error);
        }
        auto collection = std::make_shared<VXPropertyPageCollectionBase>(
            "Bench", nullptr,
            std::vector<VXPropertyPageCollectionCategoryPtr>{
                platform::create<VXPropertyPageCollectionCategory>("All", std::vector<VXPropertyPagePtr>{page})});
        controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
        controller->view();
        controller->outlineView()->selectRow(1);
    }
};

template <class Container>
void loadPage(benchmark::State& state) {
    Fixture<Container> fixture;
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i) fixture.controller->load(fixture.container);
}

void loadPageSDK(benchmark::State& state) { loadPage<bench::InMemoryDataContainer>(state); }
void loadPageFromImmediateContainer(benchmark::State& state) { loadPage<ImmediateDataContainer>(state); }

void showReadsByHand(benchmark::State& state) {
    Fixture fixture;
    fixture.controller->load(fixture.container);
    const auto& controls = fixture.page->controls;
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i)
            for (std::size_t field = 0; field < fixture.keys.size(); ++field) {
                platform::ErrorPtr error;
                auto number = fixture.container->int32NumberForKey(fixture.keys[field], &error);
                if (!number) throw platform::ErrorException(error);
                controls[field]->setIntegerValue(number->int32Value());
            }
}

void loadPageDirect(benchmark::State& state) {
    Fixture fixture;
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i)
            for (const auto& key : fixture.keys) {
                platform::ErrorPtr error;
                benchmark::DoNotOptimize(fixture.container->int32NumberForKey(key, &error));
            }
}

void savePageSDK(benchmark::State& state) {
    Fixture fixture;
    fixture.controller->load(fixture.container);
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i) fixture.controller->save(fixture.container);
}

void savePageDirect(benchmark::State& state) {
    Fixture fixture;
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i)
            for (std::size_t field = 0; field < fixture.keys.size(); ++field) {
                platform::ErrorPtr error;
                benchmark::DoNotOptimize(
                    fixture.container->setInt32(static_cast<std::int32_t>(field), fixture.keys[field], &error));
            }
}

std::optional<platform::Number> ImmediateDataContainer::int32NumberForKey(const std::string&, platform::ErrorPtr*) {
    return platform::Number(std::int32_t{7});
}

}  // namespace

ORVEX_BENCH_PAIR(property_page_load_50_fields, loadPageSDK, loadPageDirect);
ORVEX_BENCH_PAIR(property_page_save_50_fields, savePageSDK, savePageDirect);
ORVEX_BENCH_PAIR(property_page_steps_only, loadPageFromImmediateContainer, loadPageDirect);
ORVEX_BENCH_PAIR(property_page_reads_shown_by_hand, showReadsByHand, loadPageDirect);
