#!/usr/bin/env bash
# The windows under the "High Contrast Black" colour scheme, in a Wine prefix of their own: Wine takes the scheme
# from HKCU\Control Panel\Colors once its own light theme is off. The form and the panel must show the scheme's face
# (black) and every text on them must read (desktop_test.cpp).
#   high_contrast.sh WINE-RUN STATE TESTS.exe
set -euo pipefail
run=$1
state=$2
tests=$3
trap '"$run" "$state" --stop' EXIT

"$run" "$state" --start
eval "$("$run" "$state" --env)"
scheme=$(mktemp --suffix=.reg)
# Windows' "High Contrast Black" scheme: white text and edges on black faces and windows, green grey text, purple
# selection. The entries the window's parts are drawn with; the title bars' are left as they are.
cat >"$scheme" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]
"ThemeActive"="0"
"DllName"=-

[HKEY_CURRENT_USER\Control Panel\Colors]
"ButtonFace"="0 0 0"
"ButtonText"="255 255 255"
"ButtonHilight"="255 255 255"
"ButtonLight"="192 192 192"
"ButtonShadow"="128 128 128"
"ButtonDkShadow"="255 255 255"
"ButtonAlternateFace"="192 192 192"
"Window"="0 0 0"
"WindowText"="255 255 255"
"WindowFrame"="255 255 255"
"GrayText"="0 255 0"
"Hilight"="128 0 128"
"HilightText"="255 255 255"
"Menu"="0 0 0"
"MenuText"="255 255 255"
"InfoWindow"="0 0 0"
"InfoText"="255 255 255"
"Background"="0 0 0"
"AppWorkspace"="0 0 0"
REG
wine reg import "$(winepath -w "$scheme")" >/dev/null 2>&1
rm -f "$scheme"
# The scheme is read when the session starts.
wineserver -k
wineserver -w
PLIMSA_WIN32_FACE=000000 "$run" "$state" "$tests" --gtest_filter='Desktop.FormAndPanelTakeTheSchemesFaceAndEveryTextReads'
