#!/bin/sh
# Pictures of the main window in each colour scheme and in large letters, for a person to look
# at: docs/window-*.png. Runs the built program under a private X server, each start with its own
# settings and data folders, and stops everything it started.
#
#   scripts/screenshots.sh [build/bin/quorvela] [docs]
set -eu

program=$(realpath "${1:-build/bin/quorvela}")
out=$(realpath -m "${2:-docs}")
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "$0: no program at $program (make build first)" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/displayfd"
export DISPLAY=":$number"

# shot NAME SETTINGS...: one start with these settings in section Configura, one picture.
shot() {
    name=$1
    shift
    home="$work/$name"
    mkdir -p "$home/config/Quorvela" "$home/data" "$home/runtime"
    chmod 700 "$home/runtime"
    {
        echo "[Configura]"
        # Beside the screen's left edge, no tray icon wanted, keys silent: only the looks differ.
        echo "CalcLeft2=300"
        echo "CalcTop=300"
        echo "FicarSystray=False"
        echo "Sons=1"
        for line in "$@"; do echo "$line"; done
    } >"$home/config/Quorvela/QVL.ini"
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 "$program" >"$home/log" 2>&1 &
    app=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name '^Quorvela' | head -n 1)
    [ -n "$window" ] || { echo "$0: the window of $name did not come up" >&2; cat "$home/log" >&2; exit 1; }
    # Let the window draw itself before it is taken.
    sleep 1.5
    import -window "$window" "$out/window-$name.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
    echo "$out/window-$name.png"
}

shot scheme1-standard "Cor=1"
shot scheme2-brown "Cor=2"
shot scheme3-green "Cor=3"
shot scheme4-pink "Cor=4"
shot large-letters "Cor=1" "Letrona=True"
shot enter-adds "Cor=1" "CalcEnter=True"
