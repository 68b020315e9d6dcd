#!/usr/bin/env bash
# The installer under Wine, silently (/S), for every user and then for the current user
# only: it installs the two programs, the licences and the uninstaller into the right
# folder (a Lexigril folder of its own inside a shared one that is chosen), a Start menu
# shortcut, the entry of the installed programs (version, publisher, uninstaller) and,
# with /AddToPath, its folder at the end of the machine's or the user's PATH; the
# installed lexigril-cli.exe answers; while it runs, the uninstaller fails and keeps the
# entry; once it has ended, the uninstaller, run as Windows would run it from that entry,
# leaves the prefix's files, the PATH and the entry as they were before.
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

# check_mode <AllUsers|CurrentUser> <root key> <Windows folder of the programs>
#            <Windows Start menu folder> <environment key> [installer options...]
check_mode() {
  local mode=$1 root=$2 dir_win=$3 menu_win=$4 env_key=$5
  shift 5
  echo "== $mode $*"
  local before after path_before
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
  [ -f "$dir/lexigril-cli.exe" ] || fail "$mode: the running lexigril-cli.exe is gone"
  read_entry "$root"
  [ "$(value DisplayName)" = "Lexigril" ] || fail "$mode: the entry went while lexigril-cli.exe ran"
  exec 8>&-
  wait "$running" || true
  rm -f "$fifo" "$answers"
  echo "with lexigril-cli.exe running: status 2, entry kept"

  # The entry's command line, checked above, as "Applications et fonctionnalités" runs it.
  wine_run "$dir_win\\uninstall.exe" "/$mode" /S || fail "$mode: the uninstaller ended with status $?"
  # It carries on from a copy of itself in the temporary folder: wait for its end.
  local _
  for _ in $(seq 150); do
    [ -e "$dir" ] || break
    sleep 0.2
  done
  [ -e "$dir" ] && fail "$mode: $dir_win is still there 30 s after the uninstaller started"
  sleep 0.5
  read_entry "$root"
  [ -z "$entry" ] || fail "$mode: the entry of the installed programs is still there"
  after=$(files_of_prefix)
  if [ "$before" != "$after" ]; then
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
    fail "$mode: the uninstaller left the files above (> left, < removed)"
  fi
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
# are; and a PATH of the user's own, kept unexpanded.
shared=$(to_unix 'C:\Outils')
mkdir -p "$shared"
echo "another program's uninstaller" >"$shared/uninstall.exe"
echo "another program's licences" >"$shared/LICENCES.txt"
wine_run reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Autre;%USERPROFILE%\bin' /f >/dev/null 2>&1 ||
  fail "could not set the user's PATH"
check_mode CurrentUser HKCU 'C:\Outils\Lexigril' "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" \
  Environment /AddToPath '/D=C:\Outils'
[ "$(cat "$shared/uninstall.exe")" = "another program's uninstaller" ] &&
  [ "$(cat "$shared/LICENCES.txt")" = "another program's licences" ] ||
  fail "the files of C:\\Outils were changed"
echo "PASS: the installer under Wine"
