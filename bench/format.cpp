// Composite ("{0}") formatting beside fmt with the same arguments.
#include <OrvexSDKKit/extensions/StringDotNETFormat.h>
#include <fmt/args.h>
#include <fmt/format.h>

#include "support/Pairs.h"
#include "support/TextFixtures.h"

namespace {

void sdk(benchmark::State& state) {
    auto placeholders = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(placeholders);
    auto arguments = bench::compositeArguments(placeholders);
    for (auto _ : state) {
        auto text = vx_dotNETFormat(format, arguments);
        benchmark::DoNotOptimize(text);
    }
}

void alternative(benchmark::State& state) {
    auto placeholders = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(placeholders);
    auto arguments = bench::compositeArguments(placeholders);
    for (auto _ : state) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const auto& argument : arguments) store.push_back(std::string_view(argument));
        auto text = fmt::vformat(format, store);
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(composite_format, sdk, alternative);
