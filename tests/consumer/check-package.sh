#!/usr/bin/env bash
# Installs a release build of the library into a scratch prefix and uses it as
# hosts do: a CMake host through find_package, a plain one through pkg-config;
# then a plug-in's test program on the installed test kit, both ways.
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
third_party='^\s*#\s*include\s*[<"](boost|nlohmann|pugixml|cairo|openssl|unicode|plist|avahi-[a-z]+|libudev|tiff|jpeglib|fido|cbor|glib|gtk|gdk|gio|webkit|X11)[/.]'
if grep -rnE "$third_party" "$prefix/include" --exclude-dir=testing; then
  echo "an installed header includes a library that the SDK uses inside" >&2
  exit 1
fi

echo "== exported names"
python3 "$house/check_exported_symbols.py" "$library"

echo "== the presenter library apart from the SDK's"
presenter="$(find "$prefix" -name 'libOrvexSDKKitGtk.so.*.*' -type f | head -n 1)"
if [ -z "$presenter" ]; then
  echo "the presenter library OrvexSDKKitGtk was not installed" >&2
  exit 1
fi
# A host that shows nothing on screen never loads GTK.
if readelf -d "$library" | grep -E 'NEEDED.*lib(gtk|gdk|X11)'; then
  echo "the SDK library needs GTK or X11" >&2
  exit 1
fi
readelf -d "$presenter" | grep -E 'NEEDED.*(gtk-4|OrvexSDKKit)'
foreign="$(nm -DC --defined-only "$presenter" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  grep -vE '^((typeinfo name for|typeinfo for|vtable for|guard variable for|non-virtual thunk to) )?orvex::gtk::' || true)"
if [ -n "$foreign" ]; then
  echo "the presenter library exports names that are not its own:" >&2
  echo "$foreign" | head -20 >&2
  exit 1
fi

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
# shellcheck disable=SC2046 # pkg-config prints separate words on purpose
c++ -Wall -Wextra -Werror "$consumer_source/pkgconfig/gtk_main.cpp" -o "$scratch/pkgconfig-host/orvex_pkgconfig_presenter" \
  $(pkg-config --cflags --libs OrvexSDKKitGtk) -Wl,-rpath,"$(pkg-config --variable=libdir OrvexSDKKitGtk)"
env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/pkgconfig-host/orvex_pkgconfig_presenter"

echo "== the property page example on a display of its own, and without one"
# The presenter on an X server that xvfb-run starts on a free display and stops.
shown="$(GDK_BACKEND=x11 GSK_RENDERER=cairo GTK_A11Y=none NO_AT_BRIDGE=1 \
  xvfb-run -a -s "-nolisten tcp" "$scratch/cmake-host/gtk_example_property_page_window" --close-after 1)"
echo "$shown"
if ! grep -q "saved: ComputerName = office.example.net" <<<"$shown"; then
  echo "the property page example did not show and save its page" >&2
  exit 1
fi
status=0
refused="$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/cmake-host/gtk_example_property_page_window" 2>&1)" || status=$?
echo "$refused"
if [ "$status" -ne 2 ] || ! grep -q "cannot show windows" <<<"$refused"; then
  echo "without a display the example did not say why it cannot show the window" >&2
  exit 1
fi

echo "== nothing of the test kit in the SDK library"
# The kit is for test programs: the library neither holds nor reaches it.
if nm -DC "$library" | grep -E ' (testkit|softkey)::'; then
  echo "the installed library holds names of the test kit" >&2
  exit 1
fi
if grep -n 'testing/' "$prefix/include/OrvexSDKKit/OrvexSDKKit.h"; then
  echo "the umbrella header reaches the test kit" >&2
  exit 1
fi
if find "$prefix" -name 'libOrvexSDKKitTesting*.so*' | grep .; then
  echo "the test kit was installed as a shared library, which a host might ship" >&2
  exit 1
fi

echo "== the test kit's headers need only the libraries it names"
# GoogleTest only in testing/gtest/, libcbor and libfido2 only in the
# software key's headers; nothing else of the libraries behind the SDK.
kit_headers="$prefix/include/OrvexSDKKit/testing"
kit_third_party='^\s*#\s*include\s*[<"](boost|nlohmann|pugixml|cairo|openssl|unicode|plist|avahi-[a-z]+|libudev|tiff|jpeglib|fido|cbor|glib|gtest|gmock)[/.]'
if grep -rnE "$kit_third_party" "$kit_headers" | grep -vE "^$kit_headers/gtest/[^:]+:[0-9]+:\s*#\s*include\s*<g(test|mock)/" |
   grep -vE "^$kit_headers/softkey/[^:]+:[0-9]+:\s*#\s*include\s*<(cbor|fido)\.h>"; then
  echo "an installed header of the test kit includes a library it does not name" >&2
  exit 1
fi

echo "== a plug-in's test through find_package(OrvexSDKKit COMPONENTS Testing)"
cmake -S "$consumer_source/plugin" -B "$scratch/plugin-test" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/plugin-test"
"$scratch/plugin-test/orvex_plugin_test"
# GoogleTest is installed here, so the kit's GoogleTest part must be too.
"$scratch/plugin-test/orvex_plugin_gtest"

echo "== the same tests through pkg-config OrvexSDKKitTesting and OrvexSDKKitTestingGTest"
mkdir -p "$scratch/plugin-pkgconfig"
# shellcheck disable=SC2046 # pkg-config prints separate words on purpose
c++ -Wall -Wextra -Werror "$consumer_source/plugin/plugin_test.cpp" -o "$scratch/plugin-pkgconfig/orvex_plugin_test" \
  $(pkg-config --cflags --libs OrvexSDKKitTesting) -Wl,-rpath,"$(pkg-config --variable=libdir OrvexSDKKit)"
"$scratch/plugin-pkgconfig/orvex_plugin_test"
# shellcheck disable=SC2046
c++ -Wall -Wextra -Werror "$consumer_source/plugin/plugin_gtest.cpp" -o "$scratch/plugin-pkgconfig/orvex_plugin_gtest" \
  $(pkg-config --cflags --libs OrvexSDKKitTestingGTest) -Wl,-rpath,"$(pkg-config --variable=libdir OrvexSDKKit)"
"$scratch/plugin-pkgconfig/orvex_plugin_gtest"
