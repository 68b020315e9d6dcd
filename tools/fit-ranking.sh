#!/usr/bin/env bash
# Fits the ranking by clue on the training pairs and writes search/fitted_weights.inc,
# which the build embeds; the file records the SHA-256 sums of what the fit read (the
# pairs, the word list, the relations and the crossword knowledge), and the same inputs
# make the same file, byte for byte. The pairs belong to their publishers and are not in
# the repository: they are read from ../shared/clues beside the source tree unless told.
#
# Usage: tools/fit-ranking.sh [--train train.tsv] [--output FILE] [--report FILE]
#        tools/fit-ranking.sh --check-sums   (the recorded sums against the files here)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
train=$top/../shared/clues/train.tsv
output=$top/search/fitted_weights.inc
report=
check=
while [ $# -gt 0 ]; do
  case $1 in
    --train) train=$2; shift 2 ;;
    --output) output=$2; shift 2 ;;
    --report) report=$2; shift 2 ;;
    --check-sums) check=1; shift ;;
    *) echo "usage: $0 [--train train.tsv] [--output FILE] [--report FILE] | --check-sums" >&2; exit 2 ;;
  esac
done

# The inputs' sums as the file records them: "// sha256 NAME SUM".
sums() {
  for file in res/mots.txt res/relations.bin res/crossword.bin; do
    echo "// sha256 $file $(sha256sum "$top/$file" | cut -d' ' -f1)"
  done
  [ -r "$train" ] && echo "// sha256 train.tsv $(sha256sum "$train" | cut -d' ' -f1)"
  return 0
}

if [ -n "$check" ]; then
  recorded=$(grep '^// sha256 ' "$output")
  status=0
  while read -r line; do
    grep -qxF "$line" <<<"$recorded" || { echo "FAIL: $output was fitted on other inputs: now $line" >&2; status=1; }
  done < <(sums)
  [ -r "$train" ] || echo "fit-ranking.sh: $train is not here; its recorded sum was not compared"
  exit "$status"
fi

[ -r "$train" ] || { echo "fit-ranking.sh: cannot read $train" >&2; exit 2; }
"$top/scripts/build.sh" >/dev/null
fitted=$(mktemp)
trap 'rm -f "$fitted"' EXIT
"$top/build/release/tools/fit_ranking" --train "$train" --output "$fitted" ${report:+--report "$report"}
{ sums; cat "$fitted"; } > "$output"
