#!/usr/bin/env bash
# Regenerates the word list and the relations between its words from their pinned Debian
# packages, has hunspell check every Dicollecte form, and compares the results with the
# committed res/mots.txt, res/relations.bin and the sources' copyright files next to them.
# Then the crossword data: res/crossword.bin from the files of res/crossword/, and, when
# the published grids' pairs are beside the tree (../shared/clues/train.tsv, never in it),
# res/crossword/grid-answers.tsv from them.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$top/tools/update-word-list.sh" --check --output "$out/mots.txt"
status=0
# The relations are made from the committed list, so that a difference is theirs alone.
"$top/tools/update-relations.sh" --output "$out/relations.bin" >/dev/null
for file in mots.txt hunspell-fr.copyright wfrench.copyright relations.bin mythes-fr.copyright xmlittre.copyright; do
  if ! cmp -s "$out/$file" "$top/res/$file"; then
    echo "FAIL: res/$file differs from what tools/update-word-list.sh and tools/update-relations.sh make:" >&2
    diff "$top/res/$file" "$out/$file" | head -n 20 >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "res/mots.txt and res/relations.bin are what their sources make"

# Whether a file made again is the committed one; says which is not.
same() {
  if ! cmp -s "$1" "$top/$2"; then
    echo "FAIL: $2 differs from what $3 makes" >&2
    status=1
    return 1
  fi
}
python3 "$top/tools/build_crossword.py" --output "$out/crossword.bin" >/dev/null
same "$out/crossword.bin" res/crossword.bin tools/build_crossword.py \
  && echo "res/crossword.bin is what res/crossword/ makes"
train=$top/../shared/clues/train.tsv
if [ -r "$train" ]; then
  python3 "$top/tools/count_grid_answers.py" --train "$train" --output "$out/grid-answers.tsv" >/dev/null
  same "$out/grid-answers.tsv" res/crossword/grid-answers.tsv tools/count_grid_answers.py \
    && echo "res/crossword/grid-answers.tsv is what $train makes"
elif head -n 1 "$top/res/crossword/grid-answers.tsv" | grep -Eq '^# train\.tsv sha256 [0-9a-f]{64};'; then
  echo "$train was not there to compare: res/crossword/grid-answers.tsv names the SHA-256 of the pairs it counted"
else
  echo "FAIL: res/crossword/grid-answers.tsv does not name the SHA-256 of the pairs it counted on its first line" >&2
  status=1
fi
# The fit of the ranking takes minutes: here, only that it was made from these inputs
# (tools/fit-ranking.sh reruns it, byte for byte).
if "$top/tools/fit-ranking.sh" --check-sums; then
  echo "search/fitted_weights.inc was fitted on the word list, relations and crossword data here"
else
  status=1
fi
exit "$status"
