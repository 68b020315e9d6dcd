#!/usr/bin/env bash
# lexigril.exe under Wine and Xvfb, driven by the keyboard as a person would (xdotool):
# type a pattern and Enter, the listing box "Zelo - recherche" appears; a pattern that
# matches nothing gets "Zelo - recherche de mots"; Alt+I checks the grid box and the next
# pattern is a grid one; Alt+T shows the answers list, which follows the typed pattern
# without a box, and whose words Ctrl+C, Enter and typed letters reach; a clue typed in
# the field that Alt+D reaches puts the words it points to first; the system menu's
# last item opens "A propos de Lexigril"; F1 opens the help; Escape closes each box and at
# last the dialog, which ends the program.
#   dialog_wine.sh <lexigril.exe> [folder for screenshots]
# Runs in $WINEPREFIX when it is set (the Windows stage makes one), else in a prefix of
# its own. Screenshots: the dialog, the result box, the answers list, a word copied from
# it, the list ranked by a clue, the system menu, the About box.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(readlink -f "$1")
shots=${2:-}
# shellcheck source=wine_common.sh
. "$here/wine_common.sh"

wine_need xvfb-run xauth xdotool xclip
shots=$(wine_shots_folder "$shots")
wine_on_display "$0" "$@"

pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  wine_cleanup
}
trap cleanup EXIT
wine_setup

shot() { # <name>: the whole screen, when screenshots are asked for
  if [ -n "$shots" ]; then import -window root "$shots/$1.png"; fi
}
find_window() { # <title regex> [seconds]: id of the first visible window with that title
  timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
height() { # <window id>: its height in pixels
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'
}
clipboard() { # the clipboard's text, one word a line
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
no_box() { # <what was done>: no search box opened
  sleep 0.5
  if xdotool search --onlyvisible --name '^Zelo' >/dev/null 2>&1; then
    fail "a search box opened after $1"
  fi
}
wait_gone() { # <title regex>
  local _
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not close"
}
eventually() { # <seconds> <command...>: true once the command is, looked at every 0.1 s
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
taller_than() { [ "$(height "$dialog")" -gt "$1" ]; }
height_is() { [ "$(height "$dialog")" -eq "$1" ]; }
focus() { # <window id>
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}

# Arguments change nothing.
(cd "$(dirname "$exe")" && exec "$WINE" "$exe" /aide --help) &
pid=$!

dialog=$(find_window '^Lexigril$' 60) || true
[ -n "$dialog" ] || fail "the dialog did not appear"
focus "$dialog"
xdotool type --delay 40 'maison'
shot dialog
xdotool key Return
box=$(find_window '^Zelo - recherche$') || true
[ -n "$box" ] || fail "no result box \"Zelo - recherche\" after Enter in the field"
shot result
echo "result box shown"
focus "$box"
xdotool key Return
wait_gone '^Zelo - recherche$'
kill -0 "$pid" 2>/dev/null || fail "the program ended with the result box"

# A pattern that matches nothing, then the grid option: Alt+I checks the box and leaves
# the focus in the field, where the grid pattern replaces the selected one. (Typed
# anywhere else, the search would be that of the first pattern, which gives no listing.)
focus "$dialog"
xdotool type --delay 40 'qxzqxz'
xdotool key Return
box=$(find_window '^Zelo - recherche de mots$') || true
[ -n "$box" ] || fail "no box \"Zelo - recherche de mots\" for a pattern that matches nothing"
focus "$box"
xdotool key Return
wait_gone '^Zelo - recherche de mots$'
focus "$dialog"
xdotool key alt+i
xdotool type --delay 40 'ecole'
xdotool key Return
box=$(find_window '^Zelo - recherche$') || true
[ -n "$box" ] || fail "no listing for the grid pattern ecole after Alt+I"
echo "grid search listed"
focus "$box"
xdotool key Return
wait_gone '^Zelo - recherche$'

# The answers list: Alt+T shows it, the dialog grows, the focus stays in the field, and
# the list follows the grid pattern as it is typed, without a box, Enter included.
focus "$dialog"
small=$(height "$dialog")
xdotool key alt+t
eventually 30 taller_than $((small + 150)) || true
tall=$(height "$dialog")
[ "$tall" -gt $((small + 150)) ] || fail "Alt+T did not grow the dialog ($small to $tall pixels high)"
xdotool key Home shift+End
xdotool type --delay 40 'p?r?e'
no_box "typing with the answers list shown"
xdotool key Return
no_box "Enter with the answers list shown"
shot answers
# Tab from the field: Rechercher, the two check boxes, the clue field, the list. Down takes
# the first row, Shift+Down the second too; Ctrl+C copies both, one per line.
xdotool key Tab Tab Tab Tab Tab Down shift+Down ctrl+c
two_words() { [ "$(clipboard | grep -ci '^p')" -eq 2 ]; }
eventually 30 two_words || true
copied=$(clipboard)
[ "$(printf '%s\n' "$copied" | grep -ci '^p')" -eq 2 ] || fail "Ctrl+C in the list copied \"$copied\", not two words of p?r?e"
second=$(printf '%s\n' "$copied" | sed -n 2p)
# Enter copies the focused row (the second) and runs no search: the focus stays in the list.
xdotool key Return
eventually 30 clipboard_is "$second" || fail "Enter in the list copied \"$(clipboard)\", not \"$second\""
shot copied
# Letters typed in the list go to the first word that begins with them.
xdotool type --delay 40 'perl'
xdotool key Return
eventually 30 clipboard_is perle || fail "perl typed in the list, then Enter, copied \"$(clipboard)\", not perle"
echo "answers list: typed, copied by Ctrl+C and Enter, type-to-find"
# Alt+D: the clue field. JOYAU puts the words of p?r?e related to it first, in bold, perle
# at the top; Tab goes on to the list, where the first three rows are copied.
xdotool key alt+d
xdotool type --delay 40 'JOYAU'
no_box "typing a clue"
sleep 0.5
shot definition
xdotool key Tab Home shift+Down shift+Down ctrl+c
perle_and_two() { [ "$(clipboard | head -n1)" = perle ] && [ "$(clipboard | wc -l)" -eq 3 ]; }
eventually 30 perle_and_two || true
copied=$(clipboard)
[ "$(printf '%s\n' "$copied" | head -n1)" = perle ] && [ "$(printf '%s\n' "$copied" | wc -l)" -eq 3 ] ||
  fail "with the clue JOYAU, the first three rows copied are \"$copied\", not perle and two others"
echo "clue field: JOYAU puts perle first"
# Alt+T again: the list goes and the dialog has its size back.
xdotool key alt+t
eventually 30 height_is "$small" || fail "unticked, the dialog is $(height "$dialog") pixels high, not $small"

# The system menu: its last item is the About box. (Wine puts an item of its own above
# ours, so the item is reached from the end rather than by its letter.)
focus "$dialog"
xdotool key alt+space
sleep 0.5
shot sysmenu
xdotool key Up Return
about=$(find_window '^A propos de Lexigril$') || true
[ -n "$about" ] || fail "the system menu's last item did not open \"A propos de Lexigril\""
shot about
echo "About box shown"
focus "$about"
xdotool key Escape
wait_gone '^A propos de Lexigril$'

focus "$dialog"
xdotool key F1
help=$(find_window '^Aide de Lexigril$') || true
[ -n "$help" ] || fail "F1 did not open \"Aide de Lexigril\""
echo "help shown"
focus "$help"
xdotool key Escape
wait_gone '^Aide de Lexigril$'

focus "$dialog"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=
echo "PASS: the dialog under Wine"
