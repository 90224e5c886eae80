#!/usr/bin/env bash
# Builds the Debian package as a packager would, with dpkg-buildpackage from a clean copy of the source tree, and
# checks it: lintian reports no error and no warning, the control fields name the game's dependencies, and installed
# into a scratch root the package puts the program in /usr/games and the menu entry, the metadata, the icons, the
# manual pages, the copyright and the changelog where Debian keeps them.
# Usage: check-debian.sh <source dir> <desktop id> <version>
set -euo pipefail
tree=${1:?source dir} id=${2:?desktop id} version=${3:?version}

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/installed.sh"

# The files git tracks and the new ones it does not ignore, as they are in the working tree: what a clean clone of
# this checkout, edits included, holds, and none of its build folders.
copy_tree() {
    git -C "$tree" rev-parse --git-dir >/dev/null 2>&1 || { echo "FAIL: $tree is not a git checkout"; exit 1; }
    copy=$out/plimsa-$version
    mkdir "$copy"
    git -C "$tree" ls-files -z --cached --others --exclude-standard |
        tar -C "$tree" --null --files-from=- --ignore-failed-read -cf - | tar -C "$copy" -xf -
}

# The package and the .changes that lists it, in $deb and $changes; the build's log is shown only when it fails. The
# build uses every processor unless DEB_BUILD_OPTIONS says otherwise.
build_package() {
    local log
    if ! log=$(cd "$copy" && dpkg-buildpackage -us -uc -b --jobs-try=auto 2>&1); then
        echo "$log"
        echo "FAIL: dpkg-buildpackage failed"
        exit 1
    fi
    local arch
    arch=$(dpkg --print-architecture)
    deb=$out/plimsa_${version}_$arch.deb changes=$out/plimsa_${version}_$arch.changes
    [ -f "$deb" ] || { echo "FAIL: dpkg-buildpackage made no $(basename "$deb")"; exit 1; }
}

# Lintian on the .changes checks it, the build information and every package it lists (the game and its debug
# symbols). Informational tags are shown and pass; an override in debian/ would say why one stays. Lintian fails the
# metainfo on the validator's missing homepage alone (see appstream_wants_a_homepage), and an override cannot say so
# on both releases (Debian 12's lintian rejects an override of a tag it does not know): the tag is suppressed here
# where the validator asks for a homepage, and the install check still validates the metainfo for everything else.
run_lintian() {
    local options=(--fail-on error,warning --display-info --show-overrides)
    appstream_wants_a_homepage && options+=(--suppress-tags appstream-metadata-validation-failed)
    lintian "${options[@]}" "$changes" || fail "lintian reported errors or warnings"
}

# names FIELD PACKAGE: the package's control field FIELD names PACKAGE.
names() {
    [[ ", $(dpkg-deb --field "$deb" "$1")," == *", $2"[\ ,]* ]]
}

# The platform plugins open the window, and the Qt library comes from dpkg-shlibdeps reading the program; the IPA
# faces are recommended.
check_fields() {
    local package
    [ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "Section is '$(dpkg-deb --field "$deb" Section)'"
    for package in qt6-qpa-plugins libqt6widgets6; do
        names Depends "$package" || fail "Depends lacks $package: $(dpkg-deb --field "$deb" Depends)"
    done
    for package in fonts-ipafont-mincho fonts-ipafont-gothic; do
        names Recommends "$package" || fail "Recommends lacks $package: $(dpkg-deb --field "$deb" Recommends)"
    done
}

# Installed with dpkg into an empty root, in which none of the dependencies is: they are the control fields' matter.
install_package() {
    root=$out/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    local log
    if ! log=$(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --install "$deb" 2>&1); then
        echo "$log"
        echo "FAIL: dpkg could not install $(basename "$deb")"
        exit 1
    fi
}

check_documents() {
    local doc=$root/usr/share/doc/plimsa
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" 2>/dev/null ||
        fail "usr/share/doc/plimsa/copyright is missing or not in the machine-readable format"
    zgrep -q "^plimsa ($version)" "$doc/changelog.gz" 2>/dev/null ||
        fail "usr/share/doc/plimsa/changelog.gz is missing or lacks version $version"
}

copy_tree
build_package
run_lintian
check_fields
install_package
check_share "$root/usr/share" "$id"
check_names_agree "$root/usr/share" "$id" "$root/usr/games/plimsa"
check_manual_pages "$root/usr/share/man" .gz
check_documents
if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $(basename "$deb")"
    exit 1
fi
echo "$(basename "$deb") in order"
