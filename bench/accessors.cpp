// Generated property accessors beside the container calls they send, made
// directly the way the host interface asks: with the key constant, and a
// write's failure and error looked at.
#include <OrvexSDKKit/datamodel/ObjectProperties.h>

#include "support/InMemoryDataContainer.h"
#include "support/Pairs.h"

namespace {

using Accessor = VXDataPropertyAccessors::OrvexDocument::Object;
using Keys = VXDataKeys::OrvexDocument::Object;

// The accessor and the direct calls work on the same container, so both halves of a pair meet the
// same stored state.
struct Fixture {
    // Has to stay ahead of accessor, since members are initialised in order of declaration and
    // accessor is built from it.
    std::shared_ptr<bench::InMemoryDataContainer> container = std::make_shared<bench::InMemoryDataContainer>();
    Accessor accessor{container};
    Fixture() {
        // Both keys are written up front, so the read benchmarks ask for values that have been
        // set.
        accessor.setCredentialMode(3);
        accessor.setCredentialAutologon(true);
    }
};

// `units` calls per iteration.
template <class Call>
void run(benchmark::State& state, Call call) {
    // Made before the loop, where the timer has not started yet, and fresh for each run.
    Fixture fixture;
    auto units = state.range(0);
    for (auto _ : state) {
        // With units at 4, an iteration makes four calls, passing 0, 1, 2 and 3.
        for (std::int64_t i = 0; i < units; ++i) call(fixture, static_cast<std::int32_t>(i));
    }
}

void int32GetSDK(benchmark::State& state) {
    // DoNotOptimize keeps the compiler from dropping a read whose result is unused.
    run(state, [](Fixture& f, std::int32_t) { benchmark::DoNotOptimize(f.accessor.credentialMode()); });
}
void int32GetDirect(benchmark::State& state) {
    run(state,
        [](Fixture& f, std::int32_t) { benchmark::DoNotOptimize(f.container->int32For(Keys::credentialMode())); });
}
void int32SetSDK(benchmark::State& state) {
    run(state, [](Fixture& f, std::int32_t i) { f.accessor.setCredentialMode(i); });
}
void int32SetDirect(benchmark::State& state) {
    run(state, [](Fixture& f, std::int32_t i) {
        // A fresh error for each write, so its set-up and the check of the result count towards
        // the direct side's time.
        platform::ErrorPtr error;
        if (!f.container->setInt32(i, Keys::credentialMode(), &error)) throw platform::ErrorException(error);
    });
}
void boolGetSDK(benchmark::State& state) {
    run(state, [](Fixture& f, std::int32_t) { benchmark::DoNotOptimize(f.accessor.credentialAutologon()); });
}
void boolGetDirect(benchmark::State& state) {
    run(state,
        [](Fixture& f, std::int32_t) { benchmark::DoNotOptimize(f.container->boolFor(Keys::credentialAutologon())); });
}
void boolSetSDK(benchmark::State& state) {
    // Odd numbers write true and even ones false: 0, 1, 2 gives false, true, false, so
    // neighbouring writes in an iteration differ.
    run(state, [](Fixture& f, std::int32_t i) { f.accessor.setCredentialAutologon((i & 1) != 0); });
}
void boolSetDirect(benchmark::State& state) {
    run(state, [](Fixture& f, std::int32_t i) {
        platform::ErrorPtr error;
        if (!f.container->setBool((i & 1) != 0, Keys::credentialAutologon(), &error))
            throw platform::ErrorException(error);
    });
}

}  // namespace

// The accessor version comes first in each pair and the direct version second.
ORVEX_BENCH_PAIR(accessor_int32_get, int32GetSDK, int32GetDirect);
ORVEX_BENCH_PAIR(accessor_int32_set, int32SetSDK, int32SetDirect);
ORVEX_BENCH_PAIR(accessor_bool_get, boolGetSDK, boolGetDirect);
ORVEX_BENCH_PAIR(accessor_bool_set, boolSetSDK, boolSetDirect);
