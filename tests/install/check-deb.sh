#!/usr/bin/env bash
# Builds the Debian package from a build directory into a scratch folder and checks its control fields and files:
# the name, version and section, the run-time dependencies (fonts, Qt's platform plugins, and the shared libraries
# that dpkg-shlibdeps finds), and that the program and its desktop files land under /usr.
# Usage: check-deb.sh <build dir> <desktop id> <version> <1 when the game target exists, else 0>
set -euo pipefail
build=${1:?build dir} id=${2:?desktop id} version=${3:?version} have_game=${4:?0 or 1}

source "$(dirname "$0")/../support/checks.sh"
make_package "$build" deb
deb=$package

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = plimsa ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"

depends=$(field Depends)
wanted=(fonts-ipafont-mincho fonts-ipafont-gothic qt6-qpa-plugins)
# The Qt library comes from dpkg-shlibdeps reading the program, so it is there only with the program.
[ "$have_game" = 1 ] && wanted+=(libqt6widgets6)
for package in "${wanted[@]}"; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
files=("./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
       "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/48x48/apps/$id.png")
[ "$have_game" = 1 ] && files+=(./usr/bin/plimsa)
for file in "${files[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $(basename "$deb")"
    exit 1
fi
echo "$(basename "$deb") in order"
