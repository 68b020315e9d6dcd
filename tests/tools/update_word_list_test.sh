#!/usr/bin/env bash
# tools/update-word-list.sh without a network: apt-get is a stand-in on PATH that answers
# but leaves no package file. The script must stop and say which package is missing, not
# end silently. It runs from a copy of itself, so that its package cache is a new one.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/top/tools" "$work/bin"
cp "$src/tools/update-word-list.sh" "$src/tools/pinned-debs.sh" "$work/top/tools/"
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
exit 0
STUB
chmod +x "$work/bin/apt-get"

status=0
PATH="$work/bin:$PATH" "$work/top/tools/update-word-list.sh" --output "$work/mots.txt" \
  >"$work/out" 2>"$work/err" || status=$?
fail() { echo "FAIL: $*"; echo "-- stderr:"; cat "$work/err"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, wanted 1"
grep -q 'apt-get download hunspell-fr-comprehensive=1:7.0-1 left no file' "$work/err" \
  || fail "no word of the missing package"
[ ! -e "$work/mots.txt" ] || fail "a list was written"
echo "ok: $(cat "$work/err")"
