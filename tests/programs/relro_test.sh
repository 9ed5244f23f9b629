#!/usr/bin/env bash
# Every program and library the build links carries read-only relocations (a GNU_RELRO
# segment): NxApp parses network input. The programs named must be there; every other ELF
# file of the build tree (but CMake's own probes) is checked as well.
# Usage: relro_test.sh BUILD_DIR PROGRAM...
set -uo pipefail
build="$1"
shift
command -v readelf >/dev/null || { echo "FAIL: readelf is missing (package binutils)"; exit 1; }
missing=() without=() checked=0
for program in "$@"; do [ -f "$program" ] || missing+=("$program"); done
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  readelf -lW "$file" 2>/dev/null | grep -q "^ *LOAD" || continue # an object file
  checked=$((checked + 1))
  readelf -lW "$file" | grep -q GNU_RELRO || without+=("${file#"$build"/}")
done < <(find "$build" -path "$build/CMakeFiles" -prune -o -path '*/CMakeFiles/*' -prune -o \
           -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
[ "${#missing[@]}" -eq 0 ] || { echo "FAIL: not built: ${missing[*]}"; exit 1; }
[ "${#without[@]}" -eq 0 ] || { echo "FAIL: linked without RELRO: ${without[*]}"; exit 1; }
echo "PASS: $checked programs and libraries carry GNU_RELRO"
