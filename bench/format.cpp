// Composite ("{0}") formatting beside fmt with the same arguments.
#include <OrvexSDKKit/extensions/StringDotNETFormat.h>

#include "support/Pairs.h"
#include "support/TextFixtures.h"

namespace {

// The format and its arguments are built once, before the loop, so the timed part is the
// formatting call and the release of its result.
void sdk(benchmark::State& state) {
    auto placeholders = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(placeholders);
    auto arguments = bench::compositeArguments(placeholders);
    for (auto _ : state) {
        auto text = vx_dotNETFormat(format, arguments);
        benchmark::DoNotOptimize(text);
    }
}

// Takes its format and arguments from the same two builders as the SDK side, so for one input both
// sides do the same substitutions.
void alternative(benchmark::State& state) {
    auto placeholders = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(placeholders);
    auto arguments = bench::compositeArguments(placeholders);
    for (auto _ : state) {
        auto text = bench::fmtFormat(format, arguments);
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(composite_format, sdk, alternative);
