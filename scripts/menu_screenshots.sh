#!/bin/sh
# Opens the main window's menus and the tray menu under an X server of their own and saves what
# the screen shows as PNG files in docs/:
#   scripts/menu_screenshots.sh [build folder]
# Needs Xvfb, openbox, xdotool and imagemagick's import; the build must be made first.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs
work=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for pid in $pids; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

# A display number of its own: Xvfb writes the one it took.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids="$!"
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
pids="$pids $!"
sleep 1

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=en_US.UTF-8 LC_ALL=C.UTF-8

shot() { import -window root "$out/$1"; echo "wrote $out/$1"; }

# The main window: the calculator menu, the tape menu, the number formats of the settings menu.
"$build/bin/quorvela" >"$work/quorvela.log" 2>&1 &
pids="$pids $!"
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Quorvela$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not come up" >&2; exit 1; }
xdotool windowmove "$window" 40 30
sleep 0.5
xdotool mousemove --window "$window" 25 12 click 1
sleep 0.7
shot menu-main-calculator.png
xdotool key Right
sleep 0.5
shot menu-main-tape.png
xdotool key Escape Escape
sleep 0.3
# The settings menu sits on the bar's second line; its number formats are radio items.
xdotool mousemove --window "$window" 34 31 click 1
sleep 0.5
for _ in $(seq 8); do xdotool key Down; done
xdotool key Right
sleep 0.7
shot menu-main-settings.png
xdotool key Escape Escape Escape
sleep 0.3

# The tray menu, popped up as a right click on the tray icon does, its tools submenu open.
"$build/bin/tray_menu_show" 2 >"$work/tray.log" 2>&1 &
pids="$pids $!"
sleep 1.5
xdotool key Down Down Right
sleep 0.7
shot menu-tray.png
