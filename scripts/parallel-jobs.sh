# Sourced by the scripts that run many long jobs side by side (the fuzzers,
# the ThreadSanitizer suite).
#
# run_jobs JOBS RUN REPORT NAME...
#   runs `RUN NAME` in the background for every name, at most JOBS at once,
#   and calls `REPORT NAME STATUS` for each in the order they started. Leaves
#   the names whose RUN failed in the array `failed`.
run_jobs() {
  local jobs="$1" run="$2" report="$3"
  shift 3
  local names=("$@") pids=() next=0 name
  failed=()
  for name in "${names[@]}"; do
    "$run" "$name" &
    pids+=("$!")
    if ((${#pids[@]} - next >= jobs)); then
      report_oldest_job
    fi
  done
  while ((next < ${#pids[@]})); do
    report_oldest_job
  done
}

# Part of run_jobs, on its variables: waits for the oldest job not yet
# reported and reports it.
report_oldest_job() {
  local status=0
  wait "${pids[$next]}" || status=$?
  ((status == 0)) || failed+=("${names[$next]}")
  "$report" "${names[$next]}" "$status"
  next=$((next + 1))
}
