#!/usr/bin/env bash
# Builds every test program with ThreadSanitizer in build-tsan/ and runs each
# program whole, its tests in a shuffled order and then in another, so that
# a test that leans on what an earlier one left behind (a thread still
# running, a changed default) fails as well as a race does. Races inside
# third-party libraries are hidden by tests/tsan.supp, which says for each
# why it is not ours; nothing of the SDK's own is.
#
#   ORVEX_TSAN_SEED  the shuffle's seed, 1-99999 (default: a random one; the
#                    run prints it, so that a failure can be replayed)
#   ORVEX_TSAN_JOBS  programs run at once (default: the number of cores)
#   ORVEX_TSAN_ONLY  a space-separated list of programs to run alone
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-tsan"
seed="${ORVEX_TSAN_SEED:-$((RANDOM % 99999 + 1))}"
jobs="${ORVEX_TSAN_JOBS:-$(nproc)}"

# The presenter library's programs stay out: GTK, GLib and WebKit are not
# built for ThreadSanitizer, whose reports inside them would say nothing of
# ours; those programs run under the other sanitizers with the whole suite.
bash scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TSAN=ON -DORVEX_WERROR=ON -DORVEX_GTK=OFF
cmake --build "$build" --parallel "$(nproc)"

programs=()
if [[ -n "${ORVEX_TSAN_ONLY:-}" ]]; then
  read -r -a programs <<<"$ORVEX_TSAN_ONLY"
else
  for program in "$build"/bin/tests_*; do programs+=("$(basename "$program")"); done
fi

export TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
export ORVEX_TEST_SOURCE_DIR="$PWD/tests"
echo "tsan: shuffled with seed $seed (ORVEX_TSAN_SEED=$seed replays it)"
mkdir -p "$build/logs"

# A program that hangs is stopped rather than left to block the run.
run_one() {
  timeout --kill-after=30 1200 "$build/bin/$1" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2 \
    >"$build/logs/$1.log" 2>&1
}

report_one() {
  local name="$1" status="$2" log="$build/logs/$1.log"
  if ((status == 0)); then
    printf 'tsan: %-20s ok\n' "$name"
  else
    printf 'tsan: %-20s FAILED, see %s\n' "$name" "$log"
    grep -E -A40 '^WARNING: ThreadSanitizer|^\[  FAILED  \]|ThreadSanitizer:' "$log" | head -n 200 >&2 || true
    tail -n 20 "$log" >&2
  fi
}

# shellcheck source=scripts/parallel-jobs.sh
source scripts/parallel-jobs.sh
run_jobs "$jobs" run_one report_one "${programs[@]}"

echo "tsan: $((${#programs[@]} - ${#failed[@]})) programs passed, ${#failed[@]} failed (seed $seed)"
((${#failed[@]} == 0))
