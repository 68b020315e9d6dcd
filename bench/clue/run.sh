#!/usr/bin/env bash
# The search by clue on clue/answer pairs of published grids, through lexigril-cli, against
# the list's own order: the development pairs (never fitted on) and the grids of the
# training pairs that the fit keeps out (tools/fit_ranking.cpp says which); then the speed
# of the ranking (clue_bench).
#
#   bench/clue/run.sh [CLUES DIR] [build dir]
#
# CLUES DIR defaults to ../shared/clues beside the source tree, with dev.tsv and train.tsv
# (the pairs belong to their publishers and are not in the repository); the build to
# build/release.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
clues=${1:-$top/../shared/clues}
build=${2:-$top/build/release}
[ -r "$clues/dev.tsv" ] && [ -r "$clues/train.tsv" ] || { echo "run.sh: cannot read $clues/dev.tsv and train.tsv" >&2; exit 2; }
[ -x "$build/app/lexigril-cli" ] || { echo "run.sh: build first (scripts/build.sh)" >&2; exit 2; }
kept=$(mktemp)
trap 'rm -f "$kept"' EXIT
python3 "$top/tools/kept_out.py" "$clues/train.tsv" > "$kept"
echo "== dev.tsv"
python3 "$top/bench/clue/figures.py" --cli "$build/app/lexigril-cli" "$clues/dev.tsv"
echo "== train.tsv, the grids kept out of the fit"
python3 "$top/bench/clue/figures.py" --cli "$build/app/lexigril-cli" "$kept"
CLUE_BENCH_LOADS=1 "$build/bench/clue_bench" "$clues/dev.tsv" | grep -E "loaded|median"
