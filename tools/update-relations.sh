#!/usr/bin/env bash
# Regenerates res/relations.bin, the relations between the words of res/mots.txt that rank
# matches by a clue, from three Debian 12 packages:
#   hunspell-fr-comprehensive 1:7.0-1 (Dicollecte's lemmas and tags, MPL-2.0)
#   mythes-fr 1:7.5.0-1               (the French thesaurus, LGPL-2.1+)
#   stardict-xmlittre 1:1.0-2         (the Littré, public domain; its XML form GPL-2+)
# fetched with apt-get download (never installed), checked against the SHA-256 sums below,
# unpacked with dpkg-deb -x and read by tools/build_relations.py. The same packages make
# the same file, byte for byte.
#
# The thesaurus's and the Littré's copyright notices are written next to the file, as
# mythes-fr.copyright (the paragraphs of the French thesaurus) and xmlittre.copyright
# (hunspell-fr.copyright comes with the list).
#
# Usage: tools/update-relations.sh [--output FILE]
# The packages are kept in build/word-list-debs, so a second run needs no network.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  "hunspell-fr-comprehensive 1:7.0-1 95492f44ddfef23a4cea1981aaa64610bee84ca3da8d5aa68552310873659d8d"
  "mythes-fr 1:7.5.0-1 c9cdf4b669f05662e2ad474c72f78b2b7a6c3dc4d35d645ac08b334c50b1f94a"
  "stardict-xmlittre 1:1.0-2 05e9b0e4f534256c2db5325fc10cb90eeb2f459c465e4ab37e1804ecd34e3de5"
)

output=$top/res/relations.bin
case ${1-} in
  --output) [ $# -eq 2 ] || { echo "usage: $0 [--output FILE]" >&2; exit 2; }; output=$2 ;;
  "") ;;
  *) echo "usage: $0 [--output FILE]" >&2; exit 2 ;;
esac

# shellcheck source=pinned-debs.sh
. "$top/tools/pinned-debs.sh"

for entry in "${packages[@]}"; do
  # shellcheck disable=SC2086
  fetch $entry
done

share=$work/root/usr/share
outdir=$(dirname "$output")
# Of the copyright file of all the LibreOffice dictionaries, what covers the French thesaurus:
# its header, the paragraph of thes_fr.dat and the text of its licence.
awk 'BEGIN { RS = ""; ORS = "\n\n" }
     NR == 1 || /^Files:[^\n]*\/thes_fr\.dat/ || /^License: LGPL-2\.1\+\n/' \
  "$share/doc/mythes-fr/copyright" > "$outdir/mythes-fr.copyright"
cp "$share/doc/stardict-xmlittre/copyright" "$outdir/xmlittre.copyright"
"$python" -B "$top/tools/build_relations.py" --words "$top/res/mots.txt" \
  --aff "$share/hunspell/fr.aff" --dic "$share/hunspell/fr.dic" \
  --thesaurus "$share/mythes/thes_fr.dat" \
  --littre-idx "$share/stardict/dic/XMLittre.idx" --littre-dict "$share/stardict/dic/XMLittre.dict.dz" \
  --output "$output"
