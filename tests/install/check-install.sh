#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks that a desktop finds the game there: the files in their places,
# the menu entry and the metadata valid, the names that tie them together (desktop id, icon, command) agreeing, and
# the manual pages rendering.
# Usage: check-install.sh <build dir> <desktop id> <folder of the program, relative to the prefix>
set -euo pipefail
build=${1:?build dir} id=${2:?desktop id} games=${3:?program folder}

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/installed.sh"
prefix=$out/prefix

install_into_prefix() {
    unset DESTDIR
    cmake --install "$build" --prefix "$prefix" >/dev/null
}

check_validators() {
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate reported problems"
    # validate-tree checks each metainfo file as "validate" does, and also that its launchable entry is installed.
    local options=(--no-net)
    appstream_wants_a_homepage && options+=(--override=url-homepage-missing=info)
    appstreamcli validate-tree "${options[@]}" "$prefix" || fail "appstreamcli validate-tree reported problems"
}

install_into_prefix
check_share "$prefix/share" "$id"
check_names_agree "$prefix/share" "$id" "$prefix/$games/plimsa"
check_validators
check_manual_pages "$prefix/share/man" ""
if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree"
    exit 1
fi
echo "installed tree in order"
