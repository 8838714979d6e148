#!/usr/bin/env bash
# Installs a release build of the library into a scratch prefix and uses it as
# hosts do: a CMake host through find_package, a plain one through pkg-config.
# Nothing here adds sanitizer flags; the library must need no sanitizer
# runtime and export only the SDK's own names.
#
# Usage: check-package.sh RELEASE_BUILD_DIR SCRATCH_DIR [SANITIZER_BUILD_DIR]
# With a sanitizer build, also checks that installing that one is refused.
set -euo pipefail
consumer_source="$(cd "$(dirname "$0")" && pwd)"
house="$consumer_source/../house"
build="$(realpath "$1")"
scratch="$(realpath -m "$2")"
prefix="$scratch/prefix"

rm -rf "$scratch"
if [ $# -ge 3 ]; then
  echo "== installing the sanitizer build is refused"
  if cmake --install "$3" --prefix "$scratch/refused" >"$scratch.refused.log" 2>&1; then
    echo "the sanitizer build in $3 was installed" >&2
    exit 1
  fi
  if ! grep -q "Build the release library" "$scratch.refused.log"; then
    echo "installing the sanitizer build failed without saying how to build the release library:" >&2
    cat "$scratch.refused.log" >&2
    exit 1
  fi
  rm -rf "$scratch/refused" "$scratch.refused.log"
fi
cmake --install "$build" --prefix "$prefix" >/dev/null
library="$(find "$prefix" -name 'libOrvexSDKKit.so.*.*' -type f | head -n 1)"
libdir="$(dirname "$library")"

echo "== shared libraries the installed library needs"
readelf -d "$library" | grep NEEDED
if readelf -d "$library" | grep -E 'lib(a|ub|t|l)san'; then
  echo "the release library needs a sanitizer runtime" >&2
  exit 1
fi

echo "== public headers free of the libraries behind the SDK"
# A host builds against the SDK alone: none of the libraries the SDK uses
# inside may reach it through an installed header.
third_party='^\s*#\s*include\s*[<"](boost|nlohmann|pugixml|cairo|openssl|unicode|plist|avahi-[a-z]+|libudev|tiff|jpeglib|fido|cbor|glib)[/.]'
if grep -rnE "$third_party" "$prefix/include"; then
  echo "an installed header includes a library that the SDK uses inside" >&2
  exit 1
fi

echo "== exported names"
python3 "$house/check_exported_symbols.py" "$library"

echo "== a CMake host through find_package"
cmake -S "$consumer_source" -B "$scratch/cmake-host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/cmake-host"
if ldd "$scratch/cmake-host/orvex_consumer" | grep -E 'lib(a|ub|t|l)san'; then
  echo "the consumer was linked with a sanitizer runtime" >&2
  exit 1
fi
"$scratch/cmake-host/orvex_consumer"
for example in "$scratch"/cmake-host/example_*; do
  [ -x "$example" ] && [ -f "$example" ] || continue
  echo "-- $(basename "$example")"
  "$example"
done

echo "== a host through pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
mkdir -p "$scratch/pkgconfig-host"
# shellcheck disable=SC2046 # pkg-config prints separate words on purpose
c++ -Wall -Wextra -Werror "$consumer_source/pkgconfig/main.cpp" -o "$scratch/pkgconfig-host/orvex_pkgconfig_consumer" \
  $(pkg-config --cflags --libs OrvexSDKKit) -Wl,-rpath,"$(pkg-config --variable=libdir OrvexSDKKit)"
"$scratch/pkgconfig-host/orvex_pkgconfig_consumer"
