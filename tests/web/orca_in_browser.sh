#!/usr/bin/env bash
# The page under Orca in a browser (Firefox ESR or Chromium), with real input: the page is served on 127.0.0.1 and
# opened in a fresh profile, in an X server, a D-Bus session and an accessibility bus of the test's own, with Orca
# started fresh (its own settings folder and a debug file). orca_play.py clicks a cell and presses P through the X
# server and checks what Orca says: the group's count and price, then the total, which only a take that reached the
# page changes.
# With "keyboard" the page is played without the mouse: a whole small game by F6, the arrows, Space and P, Orca
# saying each cell the cursor reaches, each group selected and each total (orca_play.py --keyboard).
# Usage: orca_in_browser.sh firefox|chromium PAGE_DIR [keyboard]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: orca_in_browser.sh firefox|chromium PAGE_DIR [keyboard]"
browser=${1:?$usage}
page=${2:?$usage}
mode=--browser
case "${3:-}" in
    "") ;;
    keyboard) mode=--keyboard ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
case "$browser" in
    firefox) program=firefox-esr application=Firefox ;;
    chromium) program=chromium application=Chromium ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
if [ -z "${PLIMSA_PRIVATE_SESSION:-}" ]; then
    PLIMSA_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

. "$here/../ui/xserver.sh"
. "$here/../support/orca.sh"
need_orca_tools "$program"
start_xvfb 1280x900
start_orca

# A static server on a port the system picks; it names the port once it listens. The log exists before the
# server starts, to be read at once.
: >"$work/server.log"
/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$work/server.log" 2>&1 &
started $!
port=
for _ in $(seq 300); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log"; echo "the page server did not start"; exit 1; }

# A fresh profile that starts on the page alone and makes no requests of its own off this machine. Firefox makes
# its accessibility tree only when told that a screen reader is on (GNOME_ACCESSIBILITY), Chromium when its switch
# says so. Chromium runs as root here, so without its sandbox, and is kept from offering to translate the page (a
# box that Orca would read first).
mkdir "$work/profile"
case "$browser" in
    firefox)
        cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("browser.safebrowsing.update.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
PREFS
        command=(env GNOME_ACCESSIBILITY=1 MOZ_DISABLE_NONLOCAL_CONNECTIONS=1 firefox-esr --no-remote
                 --profile "$work/profile" --width 1200 --height 850) ;;
    chromium)
        mkdir "$work/profile/Default"
        echo '{"translate": {"enabled": false}}' >"$work/profile/Default/Preferences"
        command=(chromium --no-sandbox --disable-gpu --no-first-run --no-default-browser-check
                 --disable-background-networking --disable-component-update --disable-sync --disable-quic
                 --disable-extensions --disable-default-apps --mute-audio
                 --force-renderer-accessibility --user-data-dir="$work/profile" --window-size=1200,850) ;;
esac
# The browser and its other processes in a process group of their own, all ended with the test, and gone before
# its scratch folder is removed.
setsid "${command[@]}" "http://127.0.0.1:$port/index.html" >"$work/browser.log" 2>&1 &
browser_group=$!
stop_browser() {
    kill -- -"$browser_group" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 -- -"$browser_group" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- -"$browser_group" 2>/dev/null || true
}
trap 'stop_browser; stop_started' EXIT

status=0
/usr/bin/python3 -I "$here/../support/orca_play.py" "$mode" "$application" "プリムサ" "$speech" || status=$?
if [ "$status" != 0 ]; then
    report_failure
    grep -v "^\[" "$work/browser.log" | tail -20 || true
fi
exit "$status"
