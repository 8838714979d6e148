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
if command -v ccache >/dev/null 2>&1; then
  if [ -n "${CCACHE_BASEDIR:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  else
    # Paths taken relative to the checkout, so that another clone of the same
    # sources (each CI run has its own) finds what this one compiled.
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache")
  fi
fi
cmake -S . -B "$build" -G Ninja "${launcher[@]}" "$@" >/dev/null
