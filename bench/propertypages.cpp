// Loading a page: the hosting controller running the default binding of
// every field of a page, beside reading the same keys from the container
// directly. A unit is a page of 50 integer fields.
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/TextField.h>
#include <OrvexSDKKit/platform/ui/Window.h>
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
            field->setView(std::make_shared<platform::TextField>());
            field->setPropertyNames({keyOf(i)});
            addField(field);
        }
    }
};

struct Fixture {
    std::shared_ptr<bench::InMemoryDataContainer> container = std::make_shared<bench::InMemoryDataContainer>();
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

void loadPageSDK(benchmark::State& state) {
    Fixture fixture;
    auto units = state.range(0);
    for (auto _ : state)
        for (std::int64_t i = 0; i < units; ++i) fixture.controller->load(fixture.container);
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

}  // namespace

ORVEX_BENCH_PAIR(property_page_load_50_fields, loadPageSDK, loadPageDirect);
