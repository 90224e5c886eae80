#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks that a desktop finds the game there: the files in their places,
# the menu entry and the metadata valid, and the names that tie them together (desktop id, icon, command) agreeing.
# Usage: check-install.sh <build dir> <desktop id> <1 when the game target exists, else 0>
set -euo pipefail
build=${1:?build dir} id=${2:?desktop id} have_game=${3:?0 or 1}

source "$(dirname "$0")/../support/checks.sh"
prefix=$out

# Sets $width and $height from a PNG's header (the IHDR chunk starts at byte 16, two big-endian 32-bit values).
png_size() {
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    width=$((16#${hex:0:8})) height=$((16#${hex:8:8}))
}

# The value of a key in the [Desktop Entry] group.
desktop_key() {
    sed -n "s/^$2=//p" "$1" | head -n1
}

install_into_prefix() {
    unset DESTDIR
    cmake --install "$build" --prefix "$prefix" >/dev/null
}

check_files() {
    local share=$prefix/share size
    if [ "$have_game" = 1 ]; then
        [ -x "$prefix/bin/plimsa" ] || fail "bin/plimsa is missing or not executable"
    else
        echo "note: the game target does not exist yet, bin/plimsa not checked"
    fi
    [ -f "$share/applications/$id.desktop" ] || fail "share/applications/$id.desktop is missing"
    [ -f "$share/metainfo/$id.metainfo.xml" ] || fail "share/metainfo/$id.metainfo.xml is missing"
    grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null ||
        fail "share/icons/hicolor/scalable/apps/$id.svg is missing or not an SVG"
    for size in 16 32 48 64 128 256; do
        local png=$share/icons/hicolor/${size}x${size}/apps/$id.png
        if [ ! -f "$png" ]; then
            fail "$png is missing"
            continue
        fi
        png_size "$png"
        [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
            fail "$png is ${width}x${height}, expected ${size}x${size}"
    done
}

check_validators() {
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate reported problems"
    # validate-tree checks each metainfo file as "validate" does, and also that its launchable entry is installed.
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree reported problems"
}

# The menu entry must show the installed icons (named by the desktop id) and start the installed command; the
# metadata's link to the entry is checked by validate-tree.
check_names_agree() {
    local desktop=$prefix/share/applications/$id.desktop
    [ -f "$desktop" ] || return 0
    [ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "Icon= is '$(desktop_key "$desktop" Icon)', expected $id"
    [ "$(desktop_key "$desktop" Exec)" = plimsa ] || fail "Exec= is '$(desktop_key "$desktop" Exec)', expected plimsa"
}

install_into_prefix
check_files
check_validators
check_names_agree
if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree"
    exit 1
fi
echo "installed tree in order"
