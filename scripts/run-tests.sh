#!/usr/bin/env bash
# Runs every test of the builds made by setup-and-build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# On CI a stage's own build folder goes once the stage has passed, so that the
# whole run fits a small disk; on a developer's machine the folders stay for
# the next incremental build. A failed stage stops the run first, so what it
# left behind (fuzz artifacts, sanitizer logs) is still there to read.
prune() { if [[ "${CI:-}" == true ]]; then rm -rf "$@"; fi; }

# Sources are formatted as .clang-format says.
bash scripts/check-format.sh

# The release library as hosts get it: installed into a scratch prefix, its
# dependencies and exported names checked, and used by a CMake host and by a
# pkg-config host built without sanitizer flags.
bash tests/consumer/check-package.sh build-release build-package build
prune build-package

# The library builds without a warning in the other configurations a host may
# choose: GCC at -O2 (RelWithDebInfo; the release build is -O3) and clang.
# The tests run on the sanitizer build; with clang they are only compiled, as
# clang refuses some forms GCC lets through.
bash scripts/configure.sh build-relwithdebinfo -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_BUILD_TESTS=OFF -DORVEX_WERROR=ON
cmake --build build-relwithdebinfo --parallel "$(nproc)"
bash scripts/configure.sh build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DORVEX_BUILD_TESTS=ON -DORVEX_WERROR=ON
cmake --build build-clang --parallel "$(nproc)"
prune build-relwithdebinfo build-clang

# The benchmark programs build against the release library and run, each
# once and briefly, so that they cannot rot; their figures are not judged here.
ORVEX_BENCH_BUILD=build-release bash scripts/bench-ratios.sh --quick

# Every reader of outside input: its fuzz harness replays its seed corpus and
# fuzzes for a few seconds; a crash or sanitizer report fails the run.
ORVEX_FUZZ_SECONDS=5 bash scripts/run-fuzzers.sh
prune build-fuzz

# The whole suite under ThreadSanitizer, each program in a shuffled order
# whose seed the run prints; the races of third-party libraries it hides are
# named in tests/tsan.supp.
bash scripts/run-tsan-suite.sh
prune build-tsan

# Then the whole suite, under AddressSanitizer and UndefinedBehaviorSanitizer.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
