#!/usr/bin/env bash
# Checks that the SDK's and the tests' sources are formatted as .clang-format
# says; lists the files that are not, with the number of lines that would
# change, and fails if there are any. With --fix, formats them in place.
# The style is clang-format 14's reading of it (Debian 12's clang-format).
#
# The property tables (*.inc) are left out: their rows are aligned in columns
# by hand, which a formatter would undo.
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
FOLDERS=(platform core runtime datamodel accessors extensions controls palettes discovery propertypages passkeys testing
         tests bench fuzz docs/examples)

fix=0
if [[ ${1:-} == --fix ]]; then fix=1; shift; fi
if [[ $# -gt 0 ]]; then echo "usage: $0 [--fix]" >&2; exit 2; fi
command -v "$CLANG_FORMAT" >/dev/null || { echo "$CLANG_FORMAT not found (apt-get install clang-format)" >&2; exit 2; }

existing=()
for folder in "${FOLDERS[@]}"; do [[ -d $folder ]] && existing+=("$folder"); done
mapfile -t files < <(find "${existing[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build*/*' | sort)

if [[ $fix == 1 ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r "$CLANG_FORMAT" -i --style=file
  echo "formatted ${#files[@]} files"
  exit 0
fi

# One line "FILE LINES" per file that would change, several files at a time.
report=$(printf '%s\0' "${files[@]}" | CLANG_FORMAT=$CLANG_FORMAT xargs -0 -r -n 16 -P "$(nproc)" sh -c '
  for file; do
    lines=$("$CLANG_FORMAT" --style=file "$file" | diff "$file" - | grep -c "^<")
    [ "$lines" -gt 0 ] && echo "$file $lines"
  done; true' _ | sort)
unformatted=0 changed=0
while read -r file lines; do
  [[ -z $file ]] && continue
  echo "$file: $lines lines would change"
  unformatted=$((unformatted + 1)) changed=$((changed + lines))
done <<<"$report"
if [[ $unformatted -gt 0 ]]; then
  echo "$unformatted of ${#files[@]} files need formatting ($changed lines); run $0 --fix"
  exit 1
fi
echo "all ${#files[@]} files formatted"
