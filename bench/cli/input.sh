#!/usr/bin/env bash
# Standard input read by lexigril-cli: MB megabytes of short patterns, one a line, through
# --count, the Linux program against lexigril-cli.exe under Wine, both reading the same
# file (and the Windows one also from a pipe). Also one long line of the same size, where
# reading that searched each line end from the line's start again grew with its square.
#
#   bench/cli/input.sh [MB] [lines|line|both]
#
# Programs: build/release/app/lexigril-cli and build/windows/app/lexigril-cli.exe
# (./scripts/build.sh, ./scripts/build-windows.sh), or the .exe named by $LEXIGRIL_CLI_EXE;
# Wine from scripts/deps/windows.txt.
# The patterns are empty lines and three-letter words that match nothing: searches that
# cost a few microseconds each, as little as any line can cost.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
mb=${1:-200}
what=${2:-both}
linux=$top/build/release/app/lexigril-cli
exe=${LEXIGRIL_CLI_EXE:-$top/build/windows/app/lexigril-cli.exe}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
for f in "$linux" "$exe" "$wine"; do
  [ -x "$f" ] || [ -f "$f" ] || { echo "input.sh: $f is missing" >&2; exit 2; }
done

work=$(mktemp -d)
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
[ -d "$WINEPREFIX" ] || "$wine" wineboot --init >/dev/null 2>&1

# seconds <command...>: the wall-clock time of one run, output thrown away.
seconds() {
  local TIMEFORMAT=%R
  { time "$@" >/dev/null 2>&1 || true; } 2>&1
}

bytes=$((mb * 1000000))
if [ "$what" != line ]; then
  yes $'\nzzq\nqxw\n\nkjv' | head -c "$bytes" >"$work/lines" || true # yes ends on SIGPIPE
  echo "$mb MB of short lines ($(wc -l <"$work/lines") lines), --count:"
  echo "  Linux, from the file:          $(seconds sh -c "\"$linux\" --count <\"$work/lines\"") s"
  echo "  Windows (Wine), from the file: $(seconds sh -c "\"$wine\" \"$exe\" --count <\"$work/lines\"") s"
  echo "  Windows (Wine), from a pipe:   $(seconds sh -c "cat \"$work/lines\" | \"$wine\" \"$exe\" --count") s"
fi
if [ "$what" != lines ]; then
  { head -c "$bytes" /dev/zero | tr '\0' z; echo; } >"$work/line"
  echo "one line of $mb MB, --count:"
  echo "  Linux, from the file:          $(seconds sh -c "\"$linux\" --count <\"$work/line\"") s"
  echo "  Windows (Wine), from the file: $(seconds sh -c "\"$wine\" \"$exe\" --count <\"$work/line\"") s"
fi
