#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/, replays
# each harness's committed corpus, then fuzzes each for a short while. Any
# crash, leak, sanitizer report, time-out or broken property fails the run;
# the input that did it is kept in build-fuzz/artifacts/<harness>/.
#
#   ORVEX_FUZZ_SECONDS  time per harness (default 8)
#   ORVEX_FUZZ_JOBS     harnesses fuzzed at once (default 4)
#   ORVEX_FUZZ_ONLY     a space-separated list of harness names to run alone
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ORVEX_FUZZ_SECONDS:-8}"
jobs="${ORVEX_FUZZ_JOBS:-4}"
build=build-fuzz

bash scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVEX_FUZZ=ON -DORVEX_BUILD_TESTS=OFF -DORVEX_WERROR=ON
cmake --build "$build" --parallel "$(nproc)" --target fuzzers

harnesses=()
if [[ -n "${ORVEX_FUZZ_ONLY:-}" ]]; then
  read -r -a harnesses <<<"$ORVEX_FUZZ_ONLY"
else
  for source in fuzz/*.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
# The harnesses link the library statically, so it cannot find its bundle
# beside itself; the build lays it out here.
export ORVEXSDKKIT_BUNDLE_PATH="$PWD/$build/lib/OrvexSDKKit.bundle"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One harness: replay the seeds, then fuzz from them into a scratch corpus
# (the committed one stays as it is). The log keeps libFuzzer's last figures.
fuzz_one() {
  local name="$1" program="$build/bin/fuzz_$1" seeds="fuzz/corpus/$1"
  local work="$build/corpus/$1" artifacts="$build/artifacts/$1/" log="$build/logs/$1.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  [[ -d "$seeds" ]] || { echo "fuzz: no seed corpus for $name ($seeds)" >"$log"; return 1; }
  local options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -artifact_prefix="$artifacts" -print_final_stats=1)
  # fuzz/<harness>.options may hold flags of the harness's own (a tighter
  # memory bound); they come last, so they win.
  if [[ -f "fuzz/$1.options" ]]; then
    local own
    read -r -a own <"fuzz/$1.options" || true
    options+=("${own[@]}")
  fi
  "$program" "${options[@]}" -runs=0 "$seeds" >"$log" 2>&1 || return 1
  "$program" "${options[@]}" -max_total_time="$seconds" "$work" "$seeds" >>"$log" 2>&1
}

report_one() {
  local name="$1" status="$2" log="$build/logs/$1.log"
  if ((status == 0)); then
    local figures
    figures=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | tail -1 | grep -Eo '[0-9]+$' || true)
    printf 'fuzz: %-22s ok (%s runs)\n' "$name" "${figures:-?}"
  else
    printf 'fuzz: %-22s FAILED, see %s\n' "$name" "$log"
    tail -n 40 "$log" >&2
  fi
}

# shellcheck source=scripts/parallel-jobs.sh
source scripts/parallel-jobs.sh
run_jobs "$jobs" fuzz_one report_one "${harnesses[@]}"

echo "$((${#harnesses[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
