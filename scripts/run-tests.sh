#!/usr/bin/env bash
# Runs every test of the build made by setup-and-build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
