#!/usr/bin/env bash
# Installs the Debian packages the SDK needs, then configures and builds it
# twice: the library and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/, as the tests run), and the plain release
# library that hosts install (build-release/, no tests, no sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $(grep -v '^#' debian-packages.txt)

bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=ON -DORVEX_WERROR=ON
cmake --build build --parallel "$(nproc)"

bash scripts/configure.sh build-release -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_WERROR=ON
cmake --build build-release --parallel "$(nproc)"
