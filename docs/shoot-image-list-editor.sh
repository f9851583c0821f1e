#!/bin/sh
# Screenshots of the image list editor's two tabs under a real X server of its own, written to
# docs/: run from the top of the tree after `make build`.
#   docs/shoot-image-list-editor.sh [build folder] [image list file]
set -eu
BUILD=${1:-build}
LIST=${2:-resources/menuicons/frmcalcula.qil}
OUT=docs
for tool in Xvfb xdotool import; do
  command -v $tool >/dev/null || { echo "$tool is missing (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
editor=""
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display number of its own: Xvfb picks a free one and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number"

XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work" QT_QPA_PLATFORM=xcb "$BUILD/bin/qil-editor" "$LIST" &
editor=$!
window=$(xdotool search --sync --onlyvisible --name "Image List Editor" | head -n 1)
xdotool windowmove "$window" 0 0
sleep 1
import -window "$window" "$OUT/image-list-editor-properties.png"
# Ctrl+Tab turns the tab widget to its next page.
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+Tab
sleep 1
import -window "$window" "$OUT/image-list-editor-images.png"
echo "wrote $OUT/image-list-editor-properties.png and $OUT/image-list-editor-images.png"
