#!/usr/bin/env bash
# Times the Windows dialog under Wine, on an Xvfb display and in a Wine prefix of its own, as
# the Windows stage runs its dialog tests (tests/app/win32/wine_common.sh: a copy of
# $WINEPREFIX when set, else a new prefix): a keystroke in the clue field to the answers
# list painted, per pattern, grid box and list ticked, with the share of the ranking, the
# search and the list view (bench/win32/clue_keystroke.cpp; the same measure as
# bench/gui/run.sh's last part for the Qt dialog).
#   bench/win32/run.sh [build dir (default build/windows)] [runs (default 15)]
# The program is built by ./scripts/build-windows.sh, or alone with
#   cmake --build build/windows --target lexigril_bench_win32_clue_keystroke
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tests/app/win32/wine_common.sh
. "$top/tests/app/win32/wine_common.sh"
wine_need xvfb-run
build=$(readlink -f "${1:-$top/build/windows}")
runs=${2:-15}
exe=$build/bench/win32/lexigril_bench_win32_clue_keystroke.exe
[ -f "$exe" ] || fail "$exe is missing: build it with ./scripts/build-windows.sh"
wine_on_display "$0" "$build" "$runs"
trap wine_cleanup EXIT
wine_setup
echo "Windows dialog under $("$WINE" --version), search by clue, a keystroke in the clue field to the list painted (grid mode):"
wine_run "$exe" "$runs" | tr -d '\r' | sed 's/^/  /'
