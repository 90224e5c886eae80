#!/usr/bin/env bash
# Makes the Windows zip from a build directory into a scratch folder and checks what a player downloads: the zip
# with its SHA-256 sum beside it, which matches, and the README inside with the notes a player needs before the
# first run (the oldest Windows, SmartScreen's warning, removal, the optional Japanese fonts).
# Usage: check-zip.sh <build dir>
set -euo pipefail
build=${1:?build dir}

source "$(dirname "$0")/../support/checks.sh"
make_package "$build" zip
zip=$package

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
