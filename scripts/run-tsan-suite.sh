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

bash scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TSAN=ON -DORVEX_WERROR=ON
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

# A program that hangs is stopped with a stack dump rather than left to
# block the run.
run_one() {
  timeout --signal=ABRT 1200 "$build/bin/$1" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2 \
    >"$build/logs/$1.log" 2>&1
}

failed=()
pids=()
started=()
finish_one() {
  local index="$1" name="${started[$1]}"
  if wait "${pids[$index]}"; then
    printf 'tsan: %-20s ok\n' "$name"
  else
    failed+=("$name")
    printf 'tsan: %-20s FAILED, see %s\n' "$name" "$build/logs/$name.log"
    grep -E -A40 '^WARNING: ThreadSanitizer|^\[  FAILED  \]|ThreadSanitizer:' "$build/logs/$name.log" | head -n 200 >&2 || true
    tail -n 20 "$build/logs/$name.log" >&2
  fi
}

next=0
for name in "${programs[@]}"; do
  run_one "$name" &
  pids+=("$!")
  started+=("$name")
  if ((${#pids[@]} - next >= jobs)); then
    finish_one "$next"
    next=$((next + 1))
  fi
done
while ((next < ${#pids[@]})); do
  finish_one "$next"
  next=$((next + 1))
done

echo "tsan: $((${#programs[@]} - ${#failed[@]})) programs passed, ${#failed[@]} failed (seed $seed)"
((${#failed[@]} == 0))
