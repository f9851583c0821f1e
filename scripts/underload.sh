# Sourced by the load scripts: a private X server with no window manager, and stress-ng keeping
# every core busy (CPU_WORKERS of them) for the given number of seconds. Sets `work` (a folder
# removed at the end) and DISPLAY; the server and the load end with the script.
#   . scripts/underload.sh; start_under_load SECONDS
start_under_load() {
    work=$(mktemp -d)
    cores=${CPU_WORKERS:-$(nproc)}
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    while [ ! -s "$work/display" ]; do sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    stress-ng --cpu "$cores" --timeout "$1"s >/dev/null 2>&1 &
    stress=$!
    trap 'kill $stress $xvfb 2>/dev/null; rm -rf "$work"' EXIT
    trap 'exit 2' INT TERM
    # stress-ng's workers take a moment to spread over the cores.
    sleep 2
}
