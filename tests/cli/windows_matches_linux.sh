#!/usr/bin/env bash
# lexigril-cli.exe under Wine against the Linux lexigril-cli: for each case of the table,
# standard output, standard error and exit status must be the same, byte for byte (the
# Linux program in a UTF-8 locale; the Windows one writes UTF-8 when redirected). Then
# what only Windows does: its help's paragraph on encodings, input in the ANSI code page,
# with a UTF-8 byte order mark or in UTF-16, and its limit on the length of a line.
#
#   windows_matches_linux.sh WINE lexigril-cli.exe LINUX-lexigril-cli
#
# Runs in the caller's Wine prefix (scripts/test.d/50-windows.sh makes a fresh one).
set -u
wine=$1 exe=$2 linux=$3
status=0
passed=0
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Runs one program with the arguments after "--", standard input from $tmp/in (or from
# $stdin_file when it is set).
run() {
  local out=$1; shift
  if [ "$1" = windows ]; then
    shift
    LC_ALL=C.UTF-8 "$wine" "$exe" "$@" <"${stdin_file:-$tmp/in}" >"$out.out" 2>"$out.err"
  else
    shift
    LC_ALL=C.UTF-8 "$linux" "$@" <"${stdin_file:-$tmp/in}" >"$out.out" 2>"$out.err"
  fi
  echo $? >"$out.status"
}

show() { od -An -c "$1" | head -n 12; }

# same NAME INPUT ARGS...: INPUT is printf's format for standard input.
same() {
  local name=$1 input=$2; shift 2
  printf "$input" >"$tmp/in"
  run "$tmp/l" linux "$@"
  run "$tmp/w" windows "$@"
  local what
  for what in out err status; do
    if ! cmp -s "$tmp/l.$what" "$tmp/w.$what"; then
      echo "FAIL [$name] $what differs (Linux, then Windows):" >&2
      show "$tmp/l.$what" >&2
      show "$tmp/w.$what" >&2
      status=1; failed=$((failed + 1))
      return
    fi
  done
  passed=$((passed + 1))
}

# Reports, as the dialog gives them: one word, several, none, too many.
same "exact word" '' maison
same "holes" '' 'ma#s#n'
same "beginning" '' 'mais*'
same "accents in the pattern" '' 'été' 'é#e' 'cœur' 'Œ*'
same "no match" '' zzzzz
same "too many" '' '*'
same "several patterns, mixed" '' 'a' '#' 'ab*' 'abaissa#' 'élève'
same "empty pattern" '' ''
same "capitals count" '' 'Paris' 'paris' 'PARIS'
same "characters without a Windows-1252 form" '' '東京' 'a😀' 'ŀ*'
same "hash and star mixed" '' '#a#*' '*a' '##*#'
# Options.
same "--all" '' --all 'mais*'
same "--all, many" '' --all 'z*'
same "--count" '' --count '#####' '*' 'maison' zzzz
same "--sans-accents" '' --sans-accents 'e#e#e' 'ELEVE' 'coeur'
same "--sans-accents --all" '' --sans-accents --all 'ete*'
same "--grille" '' --grille 'e#e#e'
same "--grille, what takes no cell" '' --grille cad qqch 'qqch.' $'porte\xc2\xadmonnaie' $'aujourd\xe2\x80\x98hui' \
  $'porte\xe2\x80\x94monnaie'
# é as e + U+0301 (text copied from a PDF) and ç as c + U+0327, composed before the search.
same "decomposed accents" '' $'e\xcc\x81cole' $'E\xcc\x81COLE' $'c\xcc\xa7a' $'q\xcc\x81'
same "decomposed accents, --grille" '' --grille $'E\xcc\x81COLE' $'q\xcc\x81'
# Ranked by a clue: the words it points to first; its words arrive as UTF-16 on Windows.
same "--definition" '' --grille --definition JOYAU 'p?r?e'
same "--definition=, --all, accents" '' --grille --all '--definition=PIERRE PRÉCIEUSE' 'p?r?e'
same "--definition, decomposed accent" '' --grille --all $'--definition=joyau pre\xcc\x81cieux' 'p?r?e'
same "--definition, related words of every length" '' --grille --liees --definition 'joyau, bijou' ''
same "--definition, no word known" '' --grille --definition 'qxzqxz …' 'p?r?e'
same "--pourquoi" '' --grille --pourquoi --definition JOYAU 'p?r?e'
same "--pourquoi, --all, --liees, standard input" 'p?r?e\n*ure\n' --grille --pourquoi --all --liees '--definition=Pierre précieuse'
same "--pourquoi without --definition" '' --pourquoi maison
same "--" '' -- --all maison
same "--version" '' --version
same "unknown option" '' --nimporte
same "unknown option with accents" '' --été
# Standard input, one pattern a line.
same "stdin, LF" 'maison\nmais*\nété\n' 
same "stdin, CR LF" 'maison\r\nmais*\r\nété\r\nzzzz\r\n'
same "stdin, CR LF, --count" 'maison\r\n#####\r\n' --count
same "stdin, CR LF, --all" 'mais*\r\nœ*\r\n' --all
same "stdin, last line without its end" 'maison\r\nmais*'
same "stdin, empty lines" '\n\r\n\n'
same "stdin, empty" ''
same "stdin, decomposed accents" 'e\xcc\x81cole\r\nc\xcc\xa7a\n' --all
# Standard input that cannot be read (a folder): an error, not the end of the input.
mkdir "$tmp/folder"
stdin_file=$tmp/folder same "stdin, a folder" ''

# Each system's --help ends with its own paragraph on how text is read and written (three
# lines on Linux); what comes before is the same.
printf '' >"$tmp/in"
run "$tmp/l" linux --help
run "$tmp/w" windows --help
head -n -3 "$tmp/l.out" >"$tmp/common"
if head -c "$(stat -c %s "$tmp/common")" "$tmp/w.out" | cmp -s - "$tmp/common" && grep -q 'UTF-8' "$tmp/w.out" &&
   grep -q 'ANSI' "$tmp/w.out" && [ "$(cat "$tmp/w.status")" = 0 ]; then
  passed=$((passed + 1))
else
  echo "FAIL [--help] the Windows help is not the Linux help followed by the paragraph on encodings" >&2
  status=1; failed=$((failed + 1))
fi

# Windows only: standard input that is not UTF-8 is read in the ANSI code page (Windows-1252
# in this prefix), line by line; a UTF-8 byte order mark is not part of the first pattern.
# (Answers are set apart by an empty line.)
expect() {
  local name=$1 input=$2 want=$3; shift 3
  printf "$input" >"$tmp/in"
  run "$tmp/w" windows "$@"
  if [ "$(cat "$tmp/w.out")" = "$(printf "$want")" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL [$name] expected, then got (exit status $(cat "$tmp/w.status"), standard error after):" >&2
    printf "$want" | od -An -c >&2
    show "$tmp/w.out" >&2
    show "$tmp/w.err" >&2
    status=1; failed=$((failed + 1))
  fi
}
expect "stdin in Windows-1252" '\xe9t\xe9\r\nma\xeetre\r\n' 'été\n\nmaître\n'
expect "stdin, UTF-8 and Windows-1252 lines" 'été\n\xe9t\xe9\n' 'été\n\nété\n'
expect "stdin with a byte order mark" '\xef\xbb\xbfmaison\r\n' 'maison\n'
# UTF-16 with its byte order mark, as PowerShell's > writes it; (UTF-16 alone, without
# a mark, is not told from other bytes).
expect "stdin in UTF-16LE" '\xff\xfem\0a\0i\0s\0o\0n\0\r\0\n\0\xe9\0t\0\xe9\0\r\0\n\0' 'maison\n\nété\n'
expect "stdin in UTF-16BE" '\xfe\xff\0m\0a\0i\0s\0o\0n\0\n\0\xe9\0t\0\xe9' 'maison\n\nété\n'

# A long UTF-16 input answers as its UTF-8 form does on Linux: a character outside the
# BMP (a surrogate pair) across the end of the first 64 KiB read, and, through a pipe, a
# unit cut in two between reads.
{ head -c 32764 /dev/zero | tr '\0' a; printf '\r\n😀a\r\n'; sed -n '1~97p' "$(dirname "$0")/../../res/mots.txt"; } >"$tmp/utf8"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$tmp/utf8"; } >"$tmp/utf16"
printf '' >"$tmp/in"
stdin_file=$tmp/utf8 run "$tmp/l" linux --count
stdin_file=$tmp/utf16 run "$tmp/w" windows --count
{ head -c 5 "$tmp/utf16"; sleep 0.5; tail -c +6 "$tmp/utf16"; } | LC_ALL=C.UTF-8 "$wine" "$exe" --count >"$tmp/p.out" 2>&1
if cmp -s "$tmp/l.out" "$tmp/w.out" && cmp -s "$tmp/l.out" "$tmp/p.out" && [ "$(wc -l <"$tmp/l.out")" -gt 3000 ]; then
  passed=$((passed + 1))
else
  echo "FAIL [long UTF-16 input] its counts differ from those of its UTF-8 form on Linux" >&2
  diff "$tmp/l.out" "$tmp/w.out" | head -n 5 >&2
  diff "$tmp/l.out" "$tmp/p.out" | head -n 5 >&2
  status=1; failed=$((failed + 1))
fi

# Started without a pattern in a console (a terminal here, which Wine makes a console),
# it says once on standard error how to type patterns and end them, instead of waiting in
# silence. (Redirected input stays silent: the table above compares standard error.)
hint=$(LC_ALL=C.UTF-8 python3 - "$wine" "$exe" <<'PY'
import os, pty, subprocess, sys, tempfile, time
master, slave = pty.openpty()
with tempfile.TemporaryFile() as err:
    program = subprocess.Popen(sys.argv[1:], stdin=slave, stdout=subprocess.DEVNULL, stderr=err)
    for _ in range(300):
        if program.poll() is not None or os.fstat(err.fileno()).st_size > 0:
            break
        time.sleep(0.1)
    time.sleep(0.5)
    program.kill()
    program.wait()
    err.seek(0)
    sys.stdout.write(err.read().decode("utf-8", "replace"))
PY
)
if [ "$(printf '%s\n' "$hint" | grep -c 'Ctrl+Z puis Entrée')" = 1 ] && [ "$(printf '%s\n' "$hint" | wc -l)" = 1 ]; then
  passed=$((passed + 1))
else
  echo "FAIL [typed input] standard error: $hint" >&2
  status=1; failed=$((failed + 1))
fi

# A line longer than INT_MAX bytes, which the system's conversions cannot count: refused
# with exit 2 and a message, not skipped nor an abort.
{ head -c 2147483648 /dev/zero | tr '\0' a; printf '\nmaison\n'; } |
  LC_ALL=C.UTF-8 "$wine" "$exe" --count >"$tmp/w.out" 2>"$tmp/w.err"
echo $? >"$tmp/w.status"
if [ "$(cat "$tmp/w.status")" = 2 ] && [ "$(cat "$tmp/w.err")" = "lexigril-cli : ligne trop longue sur l'entrée standard." ]; then
  passed=$((passed + 1))
else
  echo "FAIL [a line of 2 GiB] exit $(cat "$tmp/w.status"), standard error:" >&2
  head -c 300 "$tmp/w.err" >&2
  status=1; failed=$((failed + 1))
fi

echo "lexigril-cli.exe against the Linux program: $passed passed, $failed failed"
exit $status
