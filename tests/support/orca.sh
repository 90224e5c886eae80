# Sourced by the screen-reader tests after tests/ui/xserver.sh, inside a D-Bus session of the test's own: starts
# the accessibility bus and Orca on the X server, Orca with a settings folder of its own, a debug file and a silent
# speech server (orca_silent.py) that writes every string Orca hands to speech to $speech, one a line. Everything
# it starts ends with the script.
orca_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Fails the test, with what is missing, where a tool is not installed.
need_orca_tools() {
    local tool
    for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/orca "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "missing $tool (packages xvfb, xdotool, dbus, at-spi2-core, orca)"; exit 1; }
    done
    /usr/bin/python3 -I -c 'import pyatspi' 2>/dev/null ||
        { echo "missing pyatspi (packages python3-pyatspi, gir1.2-atspi-2.0)"; exit 1; }
}

# Usage: start_orca. Returns once Orca speaks (it says that it is on).
start_orca() {
    # The runtime folder holds the sockets of whatever the session starts on demand: the run's own, and removed
    # with it.
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
    started $!
    speech="$work/speech.txt" orca_debug="$work/orca.debug"
    : >"$speech"
    mkdir "$work/orca-settings"
    # Orca's own messages (its modes) in English, whatever the machine's language.
    LANGUAGE=en LC_ALL=C.UTF-8 PLIMSA_SPEECH_LOG="$speech" /usr/bin/python3 "$orca_support/orca_silent.py" \
        -u "$work/orca-settings" --debug-file "$orca_debug" >"$work/orca.log" 2>&1 &
    orca_pid=$!
    started "$orca_pid"
    local end=$((SECONDS + 90))
    while [ ! -s "$speech" ]; do
        kill -0 "$orca_pid" 2>/dev/null || { cat "$work/orca.log"; echo "Orca ended before it spoke"; exit 1; }
        [ "$SECONDS" -lt "$end" ] || { cat "$work/orca.log"; echo "Orca did not speak within 90 s"; exit 1; }
        sleep 0.2
    done
}

# For a failure: what Orca handed to speech, and its own log of it. PLIMSA_KEEP_FAILED=DIR keeps the run's scratch
# folder there (Orca's whole debug file, the X server's and the program's logs).
report_failure() {
    echo "--- Orca's speech:"
    cat "$speech"
    echo "--- Orca's debug file, speech only:"
    grep -a "SPEECH OUTPUT" "$orca_debug" || true
    if [ -n "${PLIMSA_KEEP_FAILED:-}" ]; then
        rm -rf "$PLIMSA_KEEP_FAILED" && cp -r "$work" "$PLIMSA_KEEP_FAILED" && echo "kept in $PLIMSA_KEEP_FAILED"
    fi
}
