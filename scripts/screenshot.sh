#!/usr/bin/env bash
# Takes docs/screenshot.png: the dialog under Xvfb with its answers list open for a pattern and
# ordered by a clue (needs xvfb, xdotool and imagemagick's import; build first with scripts/build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${LEXIGRIL_SHOT_DISPLAY:-}" ]; then
  export LEXIGRIL_SHOT_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
"$top/build/release/app/lexigril" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lexigril$' | head -n1)
xdotool windowfocus --sync "$win"
# The answers list, in grid mode, for a pattern with half its letters known, and the clue
# printed beside it.
xdotool key alt+i alt+t
xdotool type --delay 30 'p?r?e'
xdotool key alt+d
xdotool type --delay 30 'JOYAU'
sleep 1
mkdir -p "$top/docs"
import -window "$win" "$top/docs/screenshot.png"
echo "wrote docs/screenshot.png"
