#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Every row of the comparison is timed twice, at inputs of 1, 4 and 16 units:
// "<row>/sdk/<n>" runs the SDK, "<row>/alternative/<n>" what a user would
// pick instead. scripts/bench-ratios.sh pairs them by these names.
using Body = void (*)(benchmark::State&);
int registerPair(const char* row, Body sdk, Body alternative);

}  // namespace bench

#define ORVEX_BENCH_PAIR(row, sdk, alternative) \
    [[maybe_unused]] static const int row##Registered = bench::registerPair(#row, sdk, alternative)
