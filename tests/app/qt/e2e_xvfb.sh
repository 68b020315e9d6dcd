#!/usr/bin/env bash
# End to end under Xvfb: starts the real lexigril (with arguments, which it must ignore),
# types a pattern into the field, presses Enter and waits for the listing box; then closes
# the box, checks the dialog is still there, checks the grid box with Alt+I and types a
# pattern over the last one, which a grid search answers with a listing ("ecole" finds
# école; exactly, or appended to "maison", it finds nothing); and ends the dialog with
# Escape. The program
# runs with HOME and the XDG folders in empty temporary folders, which must stay empty:
# it writes no settings and no file.
#   e2e_xvfb.sh <path to lexigril>
set -euo pipefail
exe=$(readlink -f "$1")

for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

if [ -z "${LEXIGRIL_E2E_DISPLAY_READY:-}" ]; then
  export LEXIGRIL_E2E_DISPLAY_READY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
log=$(mktemp)
home=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -f "$log"
  rm -rf "$home"
}
for dir in home config data cache state runtime; do mkdir -m 700 "$home/$dir"; done
export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
       XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$log"
  exit 1
}

# Qt would take -platform offscreen and show nothing on this display: the arguments must
# not reach it.
"$exe" -platform offscreen --help >"$log" 2>&1 &
pid=$!

# Each wait gives up after five minutes: only so that a window that never comes (or never
# goes) fails the test instead of hanging it; no step takes so long on a loaded machine.
give_up=300
find_window() { # <title regex>: id of the first visible window with that title
  timeout $give_up xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
until_gone() { # <command...>: runs it every 0.1 s until it fails, or until the wait gives up
  local i
  for ((i = 0; i < give_up * 10; ++i)); do
    "$@" || return 0
    sleep 0.1
  done
  return 1
}

dialog=$(find_window '^Lexigril$') || true
[ -n "$dialog" ] || fail "the dialog did not appear"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 30 'maison'
xdotool key Return

box=$(find_window '^Zelo - recherche$') || true
[ -n "$box" ] || fail "no result box after Enter in the field"
echo "result box shown: window $box"

xdotool windowfocus --sync "$box"
xdotool key Return
until_gone xdotool search --onlyvisible --name '^Zelo - recherche$' >/dev/null 2>&1 || fail "the result box did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the result box"
xdotool search --onlyvisible --name '^Lexigril$' >/dev/null || fail "the dialog closed after the search"

xdotool windowfocus --sync "$dialog"
xdotool key alt+i
xdotool type --delay 30 'ecole'
xdotool key Return
box=$(find_window '^Zelo - recherche') || true
[ -n "$box" ] || fail "no box after the grid search"
[ "$(xdotool getwindowname "$box")" = 'Zelo - recherche' ] ||
  fail "the grid search of ecole did not list a word: $(xdotool getwindowname "$box")"
echo "grid search listed: window $box"
xdotool windowfocus --sync "$box"
xdotool key Return
until_gone xdotool search --onlyvisible --name '^Zelo - recherche' >/dev/null 2>&1 || fail "the grid search's box did not close"

xdotool windowfocus --sync "$dialog"
xdotool key Escape
until_gone kill -0 "$pid" 2>/dev/null || fail "Escape did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=
# Font caches are the font library's, not ours.
written=$(find "$home" -mindepth 2 -not -path '*/fontconfig*')
[ -z "$written" ] || fail "files appeared in HOME or the XDG folders:"$'\n'"$written"
echo "PASS"
