#!/usr/bin/env bash
# The program's import table against the functions of the oldest Windows it runs on (platform/win32/README.md): an
# import that Windows lacks stops the program before its first line runs, with a box about a missing entry point.
# Functions of newer Windows are looked up at run time instead (platform/win32/dpiapi.h).
# Usage: imports.sh OBJDUMP PLIMSA_EXE ALLOWED_LIST
set -euo pipefail
objdump=$1
exe=$2
allowed=$3

# Every import as "dll!Function", the library's name in lower case, as Windows matches it. An import's line starts
# with its address and ends with the hint and the name; binutils 2.44 (Debian 13) puts an ordinal column between
# and writes the hint in hex ("1d3a8  <none>  0124  DeleteCriticalSection"), 2.40 and older do not
# ("1d3a8  292  DeleteCriticalSection").
imported=$("$objdump" -p "$exe" | awk '
    /^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
    /^$/ { dll = "" }
    dll != "" && (NF == 3 || NF == 4 && $2 == "<none>") && $1 ~ /^[0-9a-f]+$/ && $(NF - 1) ~ /^[0-9a-f]+$/ {
        print dll "!" $NF
    }' | sort -u)
[ -n "$imported" ] || { echo "FAIL: no imports read from $exe" >&2; exit 1; }

outside=$(comm -23 <(echo "$imported") <(grep -v '^#' "$allowed" | grep . | sort -u))
if [ -n "$outside" ]; then
    echo "FAIL: imported, but not in the oldest supported Windows ($allowed):" >&2
    echo "$outside" >&2
    exit 1
fi
echo "$(echo "$imported" | wc -l) imports, all in $allowed"
