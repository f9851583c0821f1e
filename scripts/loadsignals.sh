#!/bin/sh
# Starts the built program again and again on a private X server with no window manager, each
# time as a fresh user, while stress-ng keeps every core busy, and sends it SIGTERM, SIGHUP or
# SIGINT (in turn) at a random instant 0.3 to 3 s after the launch: wherever the start stands
# then, the run must end the ordinary way, with exit status 0 and no window left.
#   scripts/loadsignals.sh [launches] [program]
# Prints one line per launch and the count at the end; exits 1 when any run did not end so.
set -u
launches=${1:-100}
program=${2:-build/bin/quorvela}
wait_s=${WAIT_SECONDS:-30}
. "$(dirname "$0")/underload.sh"
start_under_load $((launches * (wait_s + 5)))

# Every window shown on the display but its root.
root=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
windows_left() {
    xdotool search --all --onlyvisible --name '' 2>/dev/null | grep -cvx "$((root))"
}

ended=0
for i in $(seq 1 "$launches"); do
    user="$work/user$i"
    mkdir -p "$user/config" "$user/data" "$user/runtime"
    chmod 700 "$user/runtime"
    case $((i % 3)) in
    1) signal=TERM ;;
    2) signal=HUP ;;
    *) signal=INT ;;
    esac
    delay=$(awk -v seed="$$$i" 'BEGIN { srand(seed); printf "%.2f", 0.3 + rand() * 2.7 }')
    # A shell without job control starts its background commands with SIGINT ignored: the
    # program is started as a desktop starts it, with every signal as it comes.
    env --default-signal=INT XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
        QT_QPA_PLATFORM=xcb LC_ALL=en_US.UTF-8 "$program" >"$user/log" 2>&1 &
    pid=$!
    sleep "$delay"
    # Where the start stood: listening for later starts is its last step.
    stage=starting
    [ -S "$user/runtime/quorvela/quorvela.sock" ] && stage=listening
    kill -s "$signal" "$pid" 2>/dev/null || stage="ended before the signal"
    began=$(date +%s.%N)
    deadline=$(($(date +%s) + wait_s))
    while kill -0 "$pid" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        result="still running ${wait_s} s after the signal"
        # Where it waits, for whoever reads the count.
        timeout 60 gdb -p "$pid" -batch -ex 'thread apply 1 bt 25' >>"$user/log" 2>&1
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    else
        wait "$pid"
        status=$?
        left=$(windows_left)
        if [ "$status" -eq 0 ] && [ "$left" -eq 0 ]; then
            result=ended
            ended=$((ended + 1))
        else
            result="ended with status $status, $left windows left"
        fi
    fi
    took=$(awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $began }")
    echo "launch $i: SIG$signal after ${delay} s ($stage): $result (${took} s)"
    [ "$result" = ended ] || sed 's/^/    /' "$user/log" | tail -30
done
echo "$ended of $launches runs ended with status 0 and no window left"
[ "$ended" -eq "$launches" ]
