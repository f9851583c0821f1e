#!/bin/sh
# Pictures of every window of the program in Portuguese, English, Spanish and French, in normal
# and large letters, and of the main window, a menu, the interest windows, the cheque and the
# promissory note under a dark desktop, taken under a private X server from the built windows:
# docs/windows-*.png. Run from the top of the tree after `make build`:
#   docs/shoot-windows.sh [build folder]
set -eu
BUILD=${1:-build}
OUT=docs
command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; exit 1; }
[ -x "$BUILD/bin/window_gallery" ] || { echo "no $BUILD/bin/window_gallery (make build first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display number of its own: Xvfb picks a free one and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
read -r number <"$work/display"

mkdir -p "$work/config" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
DISPLAY=":$number" QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
  "$BUILD/bin/window_gallery" "$OUT"
