# Sourced by the end-to-end scripts: starts an X server of its own for the test, on a display it picks itself, and
# exports DISPLAY. Usage: start_xvfb WORK_DIR WIDTHxHEIGHT; sets xvfb_pid, which the caller's cleanup kills.
start_xvfb() {
    local work=$1 size=$2
    # The server writes its display number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}
