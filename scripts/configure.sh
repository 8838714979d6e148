#!/usr/bin/env bash
# Configures one build folder with Ninja, through the compiler cache when the
# setup installed it, so that the builds of setup-and-build.sh and
# run-tests.sh share it.
# Usage: configure.sh BUILD_DIR [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
shift
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja "${launcher[@]}" "$@" >/dev/null
