#!/bin/sh
# Starts the built program again and again on a private X server with no window manager, each
# time as a fresh user (empty settings, data and runtime folders), while stress-ng keeps every
# core busy. A start counts when its main window shows and it listens for later starts within
# the wait, and "fechar" then ends it.
#   scripts/loadstarts.sh [starts] [program]
# Prints one line per start and the count at the end; exits 1 when any start failed.
set -u
starts=${1:-40}
program=${2:-build/bin/quorvela}
wait_s=${WAIT_SECONDS:-60}
. "$(dirname "$0")/underload.sh"
start_under_load $((starts * (wait_s + 10)))

# The banner bears the program's name too: the main window is the one that is not 200x56.
main_window_shown() {
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^Quorvela$' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 200x56$' || return 0
    done
    return 1
}

shown=0
for i in $(seq 1 "$starts"); do
    user="$work/user$i"
    mkdir -p "$user/config" "$user/data" "$user/runtime"
    chmod 700 "$user/runtime"
    env XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
        QT_QPA_PLATFORM=xcb LC_ALL=en_US.UTF-8 "$program" >"$user/log" 2>&1 &
    pid=$!
    began=$(date +%s.%N)
    result="no main window after ${wait_s} s"
    for _ in $(seq 1 $((wait_s * 10))); do
        if [ -S "$user/runtime/quorvela/quorvela.sock" ] && main_window_shown "$pid"; then
            result=shown
            break
        fi
        kill -0 "$pid" 2>/dev/null || { result="ended before its window showed"; break; }
        sleep 0.1
    done
    if [ "$result" != shown ] && kill -0 "$pid" 2>/dev/null; then
        banner=no
        listening=no
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvela$' 2>/dev/null); do
            xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 200x56$' && banner=yes
        done
        [ -S "$user/runtime/quorvela/quorvela.sock" ] && listening=yes
        result="$result (banner showing: $banner, listening: $listening)"
    fi
    took=$(awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $began }")
    if [ "$result" = shown ]; then
        env XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
            QT_QPA_PLATFORM=xcb timeout 60 "$program" fechar >>"$user/log" 2>&1
        for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$pid" 2>/dev/null; then
            result="still running after fechar"
        else
            shown=$((shown + 1))
        fi
    fi
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    echo "start $i: $result (${took} s)"
    # What a failed start said goes with the count: the folders go at the end.
    if [ "$result" != shown ]; then
        echo "    status $status"
        sed 's/^/    /' "$user/log" | tail -30
    fi
done
echo "$shown of $starts starts showed the main window and ended on fechar"
[ "$shown" -eq "$starts" ]
