#!/usr/bin/env bash
# check-man-pages.sh VERSION PAGE...
# Each manual page renders without a single groff warning, names VERSION in its title
# line and has the sections a user looks for (English or French headings).
set -u
version=$1
shift
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: groff warnings:"$'\n'"$warnings"
  grep -q "^\.TH .*\"Lexigril $version\"" "$page" || fail "$page: title line does not name Lexigril $version"
  for heading in 'NAME|NOM' 'SYNOPSIS' 'OPTIONS' 'EXIT STATUS|CODE DE RETOUR' 'PATTERNS|MOTIFS'; do
    grep -Eq "^\.SH \"?($heading)\"?$" "$page" || fail "$page: no section $heading"
  done
done
[ $status -eq 0 ] && echo "$# manual pages OK"
exit $status
