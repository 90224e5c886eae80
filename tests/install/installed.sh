# shellcheck shell=bash
# What a desktop needs of an installed tree, shared by the install check and the Debian package check (sourced after
# tests/support/checks.sh): the menu entry, the metadata and the icons under share/, the names that tie them to the
# program, and the manual pages, rendered.

# Sets $width and $height from a PNG's header (the IHDR chunk starts at byte 16, two big-endian 32-bit values).
png_size() {
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    width=$((16#${hex:0:8})) height=$((16#${hex:8:8}))
}

# Whether the metainfo validator is AppStream 1.0 or later (Debian 13), which asks every component for a homepage.
# The project has no public home yet, and only a web address would do (a file: URL is an error): none is made up.
# Where it is asked for, that one finding is taken as information, and every other still fails the check.
appstream_wants_a_homepage() {
    dpkg --compare-versions "$(dpkg-query -W -f='${Version}' appstream 2>/dev/null)" ge 1.0
}

# The value of a key in the [Desktop Entry] group.
desktop_key() {
    sed -n "s/^$2=//p" "$1" | head -n1
}

# check_share SHARE ID: the menu entry, the metadata, and the icon as SVG and as a PNG of each size, under SHARE.
check_share() {
    local share=$1 id=$2 size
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

# check_names_agree SHARE ID PROGRAM: the menu entry shows the installed icons (named by the desktop id) and starts
# the installed program by its name, which finds it on the PATH.
check_names_agree() {
    local desktop=$1/applications/$2.desktop id=$2 program=$3
    [ -x "$program" ] || fail "$program is missing or not executable"
    [ -f "$desktop" ] || return 0
    [ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "Icon= is '$(desktop_key "$desktop" Icon)', expected $id"
    [ "$(desktop_key "$desktop" Exec)" = "$(basename "$program")" ] ||
        fail "Exec= is '$(desktop_key "$desktop" Exec)', expected $(basename "$program")"
}

# check_manual_page PAGE WORDS: man renders the page (plain or compressed) without a single groff warning, and the
# text shows WORDS, which for the Japanese page proves its characters came through as themselves.
check_manual_page() {
    local page=$1 words=$2 text
    if [ ! -f "$page" ]; then
        fail "$page is missing"
        return
    fi
    if ! text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings --local-file "$page" 2>"$out/man-warnings"); then
        fail "man could not render $page: $(cat "$out/man-warnings")"
        return
    fi
    [ -s "$out/man-warnings" ] && fail "man reports on $page: $(cat "$out/man-warnings")"
    grep -qF "$words" <<<"$text" || fail "$page renders without '$words'"
}

# check_manual_pages MAN SUFFIX: plimsa(6) in English and in Japanese under MAN, each file name ending in SUFFIX.
check_manual_pages() {
    check_manual_page "$1/man6/plimsa.6$2" "plimsa - puzzle game: take groups of matching marks off the board"
    check_manual_page "$1/ja/man6/plimsa.6$2" "plimsa - 同じマークのかたまりを盤から取るパズルゲーム"
}
