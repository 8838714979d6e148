#!/usr/bin/env bash
# Builds the benchmark programs against a Release build of the library
# (build-bench/, no sanitizers), runs them all in one go and prints each
# operation's time as a ratio to its alternative, with its growth over inputs
# of 1, 4 and 16 units.
#
#   scripts/bench-ratios.sh          full run (a few minutes), the table
#   scripts/bench-ratios.sh --quick  every benchmark once, briefly (CI: they
#                                    must build and run; numbers mean little)
set -euo pipefail
cd "$(dirname "$0")/.."

# Several short repetitions in random order, of which the table takes the
# fastest: on a machine that other work shares, that is the steadiest figure.
MIN_TIME=0.05
REPETITIONS=12
if [ "${1:-}" = "--quick" ]; then
  MIN_TIME=0.0001
  REPETITIONS=1
fi

# CI passes the release build (ORVEX_BENCH_BUILD=build-release), so that the
# library is not compiled once more for the benchmarks.
BUILD="${ORVEX_BENCH_BUILD:-build-bench}"
bash scripts/configure.sh "$BUILD" -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=ON
PROGRAMS=()
for source in bench/*.cpp; do PROGRAMS+=("bench_$(basename "$source" .cpp)"); done
cmake --build "$BUILD" --parallel "${BENCH_JOBS:-$(nproc)}" --target "${PROGRAMS[@]}"

RESULTS="$BUILD/results"
rm -rf "$RESULTS"
mkdir -p "$RESULTS"
for program in "${PROGRAMS[@]}"; do
  # The presenter draws on an X server of its own, which xvfb-run starts on
  # a free display and stops.
  display=()
  if [ "$program" = bench_presenter ]; then
    display=(env GDK_BACKEND=x11 GTK_A11Y=none NO_AT_BRIDGE=1 xvfb-run -a -s "-nolisten tcp")
  fi
  "${display[@]}" "$BUILD/bin/$program" --benchmark_min_time="$MIN_TIME" --benchmark_repetitions="$REPETITIONS" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_format=json --benchmark_out_format=json \
    --benchmark_out="$RESULTS/$program.json" >/dev/null
done
if [ "$REPETITIONS" = 1 ]; then echo "(a quick run: every benchmark once, so the figures mean little)"; fi
python3 scripts/bench-table.py "$RESULTS"/*.json
