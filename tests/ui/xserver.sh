# Sourced by the end-to-end scripts: a scratch folder of the test's own ($work) and an X server of its own, on a
# display it picks itself. Every process a script hands to `started` is killed when the script exits, and the
# scratch folder removed.
work=$(mktemp -d)
started_pids=()
started() { started_pids+=("$1"); }
stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_started EXIT

# On a real X server Qt opens a D-Bus session connection, and libdbus keeps a buffer to the end that LeakSanitizer
# reports when the game is built with sanitizers; it is not the game's to free.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

# Usage: start_xvfb WIDTHxHEIGHT; exports DISPLAY.
start_xvfb() {
    local size=$1 xvfb_pid
    # The server writes its display number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    started "$xvfb_pid"
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}
