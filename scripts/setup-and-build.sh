#!/usr/bin/env bash
# Installs the Debian packages the SDK needs, then configures and builds it
# (with AddressSanitizer and UndefinedBehaviorSanitizer, as the tests run).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $(grep -v '^#' debian-packages.txt)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=ON -DORVEX_WERROR=ON
cmake --build build --parallel "$(nproc)"
