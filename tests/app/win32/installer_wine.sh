#!/usr/bin/env bash
# The installer under Wine, silently (/S), for every user and then for the current user
# only: it installs the two programs, the licences and the uninstaller into the right
# folder (a Lexigril folder of its own inside a shared one that is chosen), a Start menu
# shortcut, the entry of the installed programs (version, publisher, uninstaller) and,
# with /AddToPath, its folder at the end of the machine's or the user's PATH; the
# installed lexigril-cli.exe answers; while it runs, the uninstaller fails and keeps the
# programs, the shortcut and the entry; once it has ended, the uninstaller, run as Windows
# would run it from that entry, leaves the prefix's files, the PATH and the entry as they
# were before. Then the PATH at the edges of the length the installer can edit and with an
# entry of the user's own, and reinstalls into other folders, which remove the copy before.
#   installer_wine.sh <Lexigril-<version>-setup.exe> <version>
# Runs in $WINEPREFIX when it is set (the Windows stage makes one), else in a prefix of
# its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(readlink -f "$1")
version=$2
# shellcheck source=wine_common.sh
. "$here/wine_common.sh"

wine_need xvfb-run xauth
wine_on_display "$0" "$@"
trap wine_cleanup EXIT
wine_setup
drive_c=$WINEPREFIX/drive_c
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Lexigril'

# Every file and folder of the prefix but the temporary ones, Wine's own logs and the
# user's folder of programs (%LOCALAPPDATA%\Programs, which Windows shares between the
# programs installed per user and keeps when they go).
files_of_prefix() {
  (cd "$drive_c" && find . -mindepth 1 |
    grep -viE '^\./users/[^/]+/(AppData/Local/)?Temp(/|$)|^\./windows/(temp|logs)(/|$)|^\./users/[^/]+/AppData/Local/Programs$' |
    sort)
}

# read_entry <root>: the values of the uninstall entry into $entry, empty when there is none.
read_entry() {
  entry=$(wine_run reg query "$1\\$key" 2>/dev/null | tr -d '\r') || entry=
}

# value <name>: a value of the entry read last.
value() {
  printf '%s\n' "$entry" | sed -n "s/^[[:space:]]*$1[[:space:]]\{1,\}REG_[A-Z_]*[[:space:]]\{1,\}//p"
}

# to_unix <Windows path>: the file in the prefix.
to_unix() {
  wine_run winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# path_of <root> <environment key>: the type and the text of its Path value ("" when none).
path_of() {
  wine_run reg query "$1\\$2" /v Path 2>/dev/null | tr -d '\r' |
    sed -n 's/^[[:space:]]*Path[[:space:]]\{1,\}\(REG_[A-Z_]*\)[[:space:]]\{1,\}/\1 /p' || true
}

# set_user_path <text>: the user's PATH.
set_user_path() {
  wine_run reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null ||
    fail "could not set the user's PATH"
}

# same_files <files before> <what>: fails unless the prefix holds the files it held before.
same_files() {
  local after
  after=$(files_of_prefix)
  if [ "$1" != "$after" ]; then
    diff <(printf '%s\n' "$1") <(printf '%s\n' "$after") >&2 || true
    fail "$2 left the files above (> left, < removed)"
  fi
}

# uninstall <AllUsers|CurrentUser> <Windows folder of the programs>: runs its uninstaller
# silently and waits for its end, which removes the folder. The uninstaller carries on
# from a copy of itself in the temporary folder after the command has returned, and
# removes the folder before the shortcut, the PATH's entry and the entry of the installed
# programs: the wait is for every process of the prefix to end, Wine's own services too,
# so that the next command starts with nothing of the uninstall still running.
uninstall() {
  local dir
  dir=$(to_unix "$2")
  wine_run "$2\\uninstall.exe" "/$1" /S || fail "$1: the uninstaller of $2 ended with status $?"
  wine_wait || fail "$1: the uninstaller of $2 still runs after two minutes"
  [ ! -e "$dir" ] || fail "$1: the uninstaller left $2"
}

# check_mode <AllUsers|CurrentUser> <root key> <Windows folder of the programs>
#            <Windows Start menu folder> <environment key> [installer options...]
check_mode() {
  local mode=$1 root=$2 dir_win=$3 menu_win=$4 env_key=$5
  shift 5
  echo "== $mode $*"
  local before path_before
  before=$(files_of_prefix)
  path_before=$(path_of "$root" "$env_key")

  wine_run "$setup" /S "/$mode" "$@" || fail "$mode: the installer ended with status $?"

  local dir menu
  dir=$(to_unix "$dir_win")
  menu=$(to_unix "$menu_win")
  local file
  for file in lexigril.exe lexigril-cli.exe LICENCES.txt uninstall.exe; do
    [ -f "$dir/$file" ] || fail "$mode: $dir_win\\$file is missing"
  done
  [ -f "$menu/Lexigril.lnk" ] || fail "$mode: no shortcut Lexigril.lnk in $menu_win"
  grep -q "GNU GENERAL PUBLIC LICENSE" "$dir/LICENCES.txt" || fail "$mode: LICENCES.txt lacks the GPL"
  for licence in hunspell-fr wfrench mythes-fr xmlittre; do
    grep -q "======== $licence.copyright ========" "$dir/LICENCES.txt" || fail "$mode: LICENCES.txt lacks $licence.copyright"
  done

  read_entry "$root"
  [ "$(value DisplayName)" = "Lexigril" ] || fail "$mode: the entry of the installed programs is missing"
  [ "$(value DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is not $version"
  [ -n "$(value Publisher)" ] || fail "$mode: the entry has no publisher"
  [ "$(value DisplayIcon)" = "$dir_win\\lexigril.exe,0" ] || fail "$mode: DisplayIcon is wrong"
  [ "$(value UninstallString)" = "\"$dir_win\\uninstall.exe\" /$mode" ] || fail "$mode: UninstallString is wrong"
  local uninstall
  uninstall=$(value QuietUninstallString)
  [ "$uninstall" = "\"$dir_win\\uninstall.exe\" /$mode /S" ] || fail "$mode: QuietUninstallString is \"$uninstall\""

  # The installed command line answers.
  local answer
  answer=$(wine_run "$dir/lexigril-cli.exe" maison 2>&1 | tr -d '\r') || fail "$mode: lexigril-cli.exe ended with status $?"
  printf '%s\n' "$answer" | grep -qx 'maison' || fail "$mode: lexigril-cli.exe maison answered: $answer"
  echo "installed in $dir_win; lexigril-cli.exe answers"

  # With /AddToPath, the folder at the end of the PATH, the rest as it was; else the PATH
  # untouched.
  local path_now want=$path_before
  path_now=$(path_of "$root" "$env_key")
  case " $* " in
    *" /AddToPath "*) want="REG_EXPAND_SZ ${path_before#* }${path_before:+;}$dir_win" ;;
  esac
  [ "$path_now" = "$want" ] || fail "$mode: the PATH is \"$path_now\", not \"$want\""
  echo "PATH: $path_now"

  # While lexigril-cli.exe runs (it waits for its input), the uninstaller cannot remove
  # it: it stops with status 2 and keeps the entry. (_?= runs it in place, to its end;
  # it must stand unquoted at the end of the command line, hence a batch file.)
  local fifo=$_wine_own_prefix/input answers=$_wine_own_prefix/answers
  mkfifo "$fifo"
  wine_run "$dir/lexigril-cli.exe" <"$fifo" >"$answers" 2>&1 &
  local running=$!
  exec 8>"$fifo"
  echo maison >&8 # its answer says that it runs
  for _ in $(seq 150); do
    grep -qx maison "$answers" 2>/dev/null && break
    sleep 0.2
  done
  grep -qx maison "$answers" || fail "$mode: lexigril-cli.exe did not start"
  local code=0
  printf '@"%s\\uninstall.exe" /%s /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$dir_win" "$mode" "$dir_win" \
    >"$drive_c/uninstall-in-place.bat"
  wine_run cmd /c 'C:\uninstall-in-place.bat' || code=$?
  rm -f "$drive_c/uninstall-in-place.bat"
  [ "$code" = 2 ] || fail "$mode: with lexigril-cli.exe running, the uninstaller ended with status $code"
  for file in lexigril.exe lexigril-cli.exe; do
    [ -f "$dir/$file" ] || fail "$mode: the uninstall stopped while lexigril-cli.exe ran, but removed $file"
  done
  [ -f "$menu/Lexigril.lnk" ] || fail "$mode: the uninstall stopped while lexigril-cli.exe ran, but removed the shortcut"
  read_entry "$root"
  [ "$(value DisplayName)" = "Lexigril" ] || fail "$mode: the entry went while lexigril-cli.exe ran"
  exec 8>&-
  wait "$running" || true
  rm -f "$fifo" "$answers"
  echo "with lexigril-cli.exe running: status 2, entry kept"

  # The entry's command line, checked above, as "Applications et fonctionnalités" runs it.
  uninstall "$mode" "$dir_win"
  read_entry "$root"
  [ -z "$entry" ] || fail "$mode: the entry of the installed programs is still there"
  same_files "$before" "$mode: the uninstaller"
  path_now=$(path_of "$root" "$env_key")
  [ "$path_now" = "$path_before" ] || fail "$mode: the PATH is \"$path_now\" after the uninstall, was \"$path_before\""
  echo "uninstalled: every file removed, the PATH as it was"
}

machine_env='SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
check_mode AllUsers HKLM 'C:\Program Files\Lexigril' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' \
  "$machine_env" /AddToPath
local_programs=$(wine_run cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
appdata=$(wine_run cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
check_mode CurrentUser HKCU "$local_programs\\Programs\\Lexigril" "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" \
  Environment

# For this user, into a folder that other programs share, whose files must stay as they
# are; and a PATH of the user's own, kept unexpanded. The entry left by a former install
# names that folder, and the uninstall.exe there is not Lexigril's: it must not be run.
shared=$(to_unix 'C:\Outils')
mkdir -p "$shared"
echo "another program's uninstaller" >"$shared/uninstall.exe"
echo "another program's licences" >"$shared/LICENCES.txt"
wine_run reg add "HKCU\\$key" /v InstallLocation /d 'C:\Outils' /f >/dev/null ||
  fail "could not write a former entry"
set_user_path 'C:\Autre;%USERPROFILE%\bin'
check_mode CurrentUser HKCU 'C:\Outils\Lexigril' "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" \
  Environment /AddToPath '/D=C:\Outils'
[ "$(cat "$shared/uninstall.exe")" = "another program's uninstaller" ] &&
  [ "$(cat "$shared/LICENCES.txt")" = "another program's licences" ] ||
  fail "the files of C:\\Outils were changed"

# same_path <what> <text>: fails unless the user's PATH is that text (named by its length
# and its end, as it may be long).
same_path() {
  local now text
  now=$(path_of HKCU Environment)
  text=${now#* }
  [ "$now" = "REG_EXPAND_SZ $2" ] ||
    fail "$1 the PATH is ${now%% *} \"...$(printf %s "$text" | tail -c 40)\" (${#text} characters), not REG_EXPAND_SZ \"...$(printf %s "$2" | tail -c 40)\" (${#2})"
}

# padded_path <length>: a PATH of that many characters, C:\xx…x;C:\Autre.
padded_path() {
  printf 'C:\\%s;C:\\Autre' "$(printf "%$(($1 - 12))s" '' | tr ' ' x)"
}

# The user's PATH through an install with /AddToPath into C:\Outils\Lexigril and its
# uninstall. "added": the folder goes at its end, then the PATH is as it was; "kept": it
# stays as it is throughout: an entry the user had put there, which the uninstall must
# leave, and PATHs too long for the installer to edit (NSIS's strings hold 1023
# characters, and the PATH is searched with a ';' added at each end).
#   check_path <what> <PATH> <added|kept>
check_path() {
  local what=$1 path=$2 dir_win='C:\Outils\Lexigril' want
  echo "== PATH: $what"
  set_user_path "$path"
  wine_run "$setup" /S /CurrentUser /AddToPath '/D=C:\Outils' || fail "PATH, $what: the installer ended with status $?"
  want=$path
  [ "$3" = added ] && want="$want;$dir_win"
  same_path "PATH, $what: after the install" "$want"
  uninstall CurrentUser "$dir_win"
  same_path "PATH, $what: after the uninstall" "$path"
  echo "PATH $3, then as it was"
}
check_path "an entry of the user's own" 'C:\Autre;C:\Outils\Lexigril' kept
check_path "1022 characters, another program's entry last" "$(padded_path 1022)" kept
added=';C:\Outils\Lexigril'
check_path "1022 characters with the folder" "$(padded_path $((1022 - ${#added})))" kept
check_path "1021 characters with the folder" "$(padded_path $((1021 - ${#added})))" added

# A reinstall into another folder first uninstalls the copy that the entry names, its
# files, its uninstaller, its entry of the PATH; also a copy of a version that installed
# into the folder chosen itself (C:\Vieux), where another program's file stays.
echo "== reinstall into other folders"
set_user_path 'C:\Autre'
vieux=$(to_unix 'C:\Vieux')
mkdir -p "$vieux" "$(to_unix 'C:\Ancien')"
echo "another program's notes" >"$vieux/notes.txt"
before=$(files_of_prefix)
wine_run "$setup" /S /CurrentUser /AddToPath '/D=C:\Ancien\Lexigril' || fail "the first install ended with status $?"
wine_run "$setup" /S /CurrentUser '/D=C:\Outils' || fail "the reinstall ended with status $?"
[ ! -e "$(to_unix 'C:\Ancien\Lexigril')" ] || fail "the reinstall into C:\\Outils\\Lexigril left the copy in C:\\Ancien\\Lexigril"
same_path "after the reinstall into C:\\Outils\\Lexigril," 'C:\Autre'
# The layout of a former version: the programs in C:\Vieux itself, which the entry names.
uninstall CurrentUser 'C:\Outils\Lexigril'
wine_run "$setup" /S /CurrentUser '/D=C:\Vieux\Lexigril' || fail "the install into C:\\Vieux\\Lexigril ended with status $?"
mv "$vieux/Lexigril"/* "$vieux/" && rmdir "$vieux/Lexigril"
wine_run reg add "HKCU\\$key" /v InstallLocation /d 'C:\Vieux' /f >/dev/null || fail "could not write a former entry"
wine_run "$setup" /S /CurrentUser '/D=C:\Vieux' || fail "the reinstall into C:\\Vieux\\Lexigril ended with status $?"
[ "$(ls "$vieux")" = "$(printf 'Lexigril\nnotes.txt')" ] || fail "after the reinstall, C:\\Vieux holds $(ls "$vieux" | tr '\n' ' ')"
read_entry HKCU
[ "$(value InstallLocation)" = 'C:\Vieux\Lexigril' ] || fail "the entry names $(value InstallLocation)"
uninstall CurrentUser 'C:\Vieux\Lexigril'
same_files "$before" "the reinstalls and the uninstall"
echo "each reinstall removed the copy before it"
echo "PASS: the installer under Wine"
