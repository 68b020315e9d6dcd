#!/usr/bin/env bash
# The search by clue on a development set of clue/answer pairs of published grids, through
# lexigril-cli, against the list's own order; then the speed of the ranking (clue_bench).
#
#   bench/clue/run.sh [PAIRS.tsv] [build dir]
#
# PAIRS.tsv defaults to ../shared/clues/dev.tsv beside the source tree (the pairs belong to
# their publishers and are not in the repository); the build to build/release.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
pairs=${1:-$top/../shared/clues/dev.tsv}
build=${2:-$top/build/release}
[ -r "$pairs" ] || { echo "run.sh: cannot read $pairs" >&2; exit 2; }
[ -x "$build/app/lexigril-cli" ] || { echo "run.sh: build first (scripts/build.sh)" >&2; exit 2; }
python3 "$top/bench/clue/figures.py" --cli "$build/app/lexigril-cli" "$pairs"
CLUE_BENCH_LOADS=1 "$build/bench/clue_bench" "$pairs" | grep -E "loaded|median"
