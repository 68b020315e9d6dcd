#!/usr/bin/env bash
# Times the dialog under its own Xvfb display:
#  - the first search, Enter to result box shown, one-time load of the word list included
#    (one fresh process per figure), and the dialog's own share of it (--preload);
#  - the answers list: change of the field to the list painted, per pattern and mode; the
#    first change after start; peak memory with '*' listed in grid mode, and ordered by a
#    clue; a keystroke in the clue field to the list painted; the first clue of a fresh
#    dialog, typed at once or some time after the clue field took the focus;
#  - the start, spawn to window mapped, of lexigril against a bare Qt 6 dialog and a
#    plain one with a label and a button, built the same way, taken in turns.
#   bench/gui/run.sh [build dir (default build/release)] [runs (default 15)]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(readlink -f "${1:-$top/build/release}")
runs=${2:-15}
if [ -z "${LEXIGRIL_BENCH_ON_DISPLAY:-}" ]; then
  export LEXIGRIL_BENCH_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$build" "$runs"
fi
export QT_QPA_PLATFORM=xcb
bench="$build/bench/gui"
cd "$bench"

summary() { # <label>: median, min and max of the first column of stdin
  sort -n | awk -v label="$1" '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2;
    printf "  %-44s median %7.2f ms  min %7.2f  max %7.2f  (%d runs)\n", label, m, v[1], v[NR], NR}'
}

echo "first search, Enter to box shown, pattern maison:"
for _ in $(seq "$runs"); do ./lexigril_bench_first_search maison 2>/dev/null; done | awk '{print $2}' \
  | summary "load included"
for _ in $(seq "$runs"); do ./lexigril_bench_first_search '*' 2>/dev/null; done | awk '{print $2}' \
  | summary "load included, pattern * (too many)"
for _ in $(seq "$runs"); do ./lexigril_bench_first_search --preload maison 2>/dev/null; done | awk '{print $2}' \
  | summary "dialog's share (list loaded beforehand)"
echo
echo "answers list, change of the field to the list painted, list loaded:"
./lexigril_bench_answers_list "$runs" 2>/dev/null | sed 's/^/  /'
for _ in $(seq "$runs"); do ./lexigril_bench_answers_list --first maison 2>/dev/null; done \
  | summary "first list after start, load included"
for _ in $(seq "$runs"); do ./lexigril_bench_answers_list --first '*' 2>/dev/null; done \
  | summary "the same for '*' (exact)"
list_kb=$(./lexigril_bench_answers_list --memory list 2>/dev/null)
box_kb=$(./lexigril_bench_answers_list --memory box 2>/dev/null)
echo "  peak memory, '*' in grid mode: listed ${list_kb} kB, answered by the box ${box_kb} kB," \
     "difference $(( (list_kb - box_kb) / 1024 )) MB"
clue_kb=$(./lexigril_bench_answers_list --memory clue 2>/dev/null)
echo "  the same listed and ordered by a clue: ${clue_kb} kB, $(( (clue_kb - list_kb) / 1024 )) MB more than listed"
echo
echo "search by clue, a keystroke in the clue field to the list painted (grid mode):"
./lexigril_bench_answers_list --definition "$runs" 2>/dev/null | sed 's/^/  /'
echo "  the first clue of a fresh dialog, 'p?r?e' listed, loads included:"
for _ in $(seq "$runs"); do ./lexigril_bench_answers_list --first-clue -1 2>/dev/null; done \
  | summary "typed without the field taking the focus"
for pause in 0 100 200 300; do
  for _ in $(seq "$runs"); do ./lexigril_bench_answers_list --first-clue "$pause" 2>/dev/null; done \
    | summary "typed ${pause} ms after the field took the focus"
done
echo
./lexigril_bench_startup "$runs" "$build/app/lexigril" "$bench/lexigril_bench_hello_dialog" \
  "$bench/lexigril_bench_bare_dialog" 2>/dev/null
