#!/usr/bin/env bash
# Makes the Windows zip from a build directory into a scratch folder and checks what a player downloads: the zip
# with its SHA-256 sum beside it, which matches, and the README inside with the notes a player needs before the
# first run (the oldest Windows, SmartScreen's warning, removal, the optional Japanese fonts).
# Usage: check-zip.sh <build dir>
set -euo pipefail
build=${1:?build dir}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# cpack's progress is shown only when it fails.
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1); then
    echo "$log"
    echo "FAIL: cpack failed"
    exit 1
fi
zips=("$out"/*.zip)
[ -f "${zips[0]}" ] || { echo "FAIL: cpack made no zip"; exit 1; }
zip=${zips[0]}

if [ -f "$zip.sha256" ]; then
    (cd "$out" && sha256sum --check --quiet "$(basename "$zip").sha256") || fail "the zip does not match its sum"
else
    fail "no $(basename "$zip").sha256 beside the zip"
fi

readme=$(unzip -p "$zip" "$(basename "$zip" .zip)/README.txt")
for note in "Windows 7 SP1" "Windows SmartScreen" "More info" "Run anyway" "delete the folder" \
            "Japanese Supplemental Fonts" "詳細情報" "実行" "削除" "日本語の追加フォント"; do
    grep -qF "$note" <<<"$readme" || fail "README.txt does not say \"$note\""
done
[ "$failures" -eq 0 ] && echo "$(basename "$zip") and its sum, README.txt with its notes"
exit "$failures"
