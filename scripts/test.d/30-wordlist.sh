#!/usr/bin/env bash
# Regenerates the word list and the relations between its words from their pinned Debian
# packages, has hunspell check every Dicollecte form, and compares the results with the
# committed res/mots.txt, res/relations.bin and the sources' copyright files next to them.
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
exit "$status"
