#!/usr/bin/env bash
# Regenerates the word list res/mots.txt from its two sources, the Debian 12 packages
#   hunspell-fr-comprehensive 1:7.0-1 (Dicollecte's "toutes variantes" dictionary, MPL-2.0)
#   wfrench 1.2.7-2                    (the wfrench list, GPL-2+)
# fetched with apt-get download (never installed), checked against the SHA-256 sums below,
# unpacked with dpkg-deb -x and run through tools/build_mots.py, which also adds the symbols
# of the chemical elements (a list of our own, in build_mots.py).
#
# The packages' copyright files are written next to the list, as hunspell-fr.copyright and
# wfrench.copyright.
#
# Usage: tools/update-word-list.sh [--output FILE] [--check] [--count-elided]
#   --output FILE    write the list there instead of res/mots.txt
#   --check          also check every Dicollecte form of the list with hunspell itself
#                    (installs the hunspell package if it is missing)
#   --count-elided   also count the forms with an elided prefix (slow)
# The packages are kept in build/word-list-debs, so a second run needs no network.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  "hunspell-fr-comprehensive 1:7.0-1 95492f44ddfef23a4cea1981aaa64610bee84ca3da8d5aa68552310873659d8d"
  "wfrench 1.2.7-2 a5cbe63b988adbdb973983aab5b76fe2b715e9a37b012f31ad1e925b1a4b4c29"
)

output=$top/res/mots.txt
check=0
extra=()
usage() { echo "usage: $0 [--output FILE] [--check] [--count-elided]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --output) [ $# -ge 2 ] || usage; output=$2; shift 2 ;;
    --check) check=1; shift ;;
    --count-elided) extra+=(--count-elided); shift ;;
    *) usage ;;
  esac
done

# shellcheck source=pinned-debs.sh
. "$top/tools/pinned-debs.sh"

for entry in "${packages[@]}"; do
  # shellcheck disable=SC2086
  fetch $entry
done

aff=$work/root/usr/share/hunspell/fr.aff
dic=$work/root/usr/share/hunspell/fr.dic
wfrench=$work/root/usr/share/dict/french
outdir=$(dirname "$output")
cp "$work/root/usr/share/doc/hunspell-fr-comprehensive/copyright" "$outdir/hunspell-fr.copyright"
cp "$work/root/usr/share/doc/wfrench/copyright" "$outdir/wfrench.copyright"
checked=()
[ "$check" -eq 1 ] && checked=(--dicollecte-forms "$work/dicollecte.txt")
"$python" -B "$top/tools/build_mots.py" --aff "$aff" --dic "$dic" --wfrench "$wfrench" \
  --element-symbols --output "$output" "${checked[@]}" "${extra[@]}"

if [ "$check" -eq 1 ]; then
  if ! dpkg-query -W -f='${Status}' hunspell 2>/dev/null | grep -q 'install ok installed'; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends hunspell >/dev/null
  fi
  # hunspell -l prints each word it does not accept. A made-up word goes first, to be sure
  # that the check can fail at all.
  rejected=$( (echo "maisonzz"; cat "$work/dicollecte.txt") | hunspell -d "${aff%.aff}" -l)
  if [ "$rejected" != "maisonzz" ]; then
    echo "$0: hunspell does not accept these forms:" >&2
    echo "$rejected" | grep -vx maisonzz | head -n 20 >&2
    exit 1
  fi
  echo "hunspell -d fr accepts all $(wc -l < "$work/dicollecte.txt") Dicollecte forms"
fi
