#!/usr/bin/env bash
# The installer's pages under Wine, in French, as a person goes through them with Enter:
# welcome, licence, install mode (this user), components, folder, then the last page,
# whose "Lancer Lexigril" box is ticked: Enter there ("Fermer") starts the dialog, through
# Explorer (the installer runs as an administrator, the dialog must not). While the
# dialog runs, the uninstaller asks to close it, and "Annuler" keeps every file. Then the
# dialog is closed and the uninstaller removes everything silently.
#   installer_pages_wine.sh <Lexigril-<version>-setup.exe> [folder for screenshots]
# Runs in a copy of $WINEPREFIX when it is set, else in a prefix of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(readlink -f "$1")
shots=${2:-}
# shellcheck source=wine_common.sh
. "$here/wine_common.sh"

wine_need xvfb-run xauth xdotool
shots=$(wine_shots_folder "$shots")
wine_on_display "$0" "$@"
trap wine_cleanup EXIT
wine_setup

find_window() { # <title regex> [seconds]: id of the first visible window with that title
  timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

process_ids() { # <program>: its parent's id and its own, as Windows lists its processes
  wine_run wmic process get Name,ParentProcessId,ProcessId 2>/dev/null | iconv -f UTF-16 -t UTF-8 |
    tr -d '\r' | awk -v name="$1" 'tolower($1) == tolower(name) { print $2, $3; exit }'
}

local_programs=$(wine_run cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
dir=$(wine_run winepath -u "$local_programs\\Programs\\Lexigril" 2>/dev/null | tr -d '\r')

# Wine takes the language of Windows from the locale's name.
LC_ALL=fr_FR.UTF-8 "$WINE" "$setup" /CurrentUser &
installer=$(find_window '^Installation de Lexigril' 60) || true
[ -n "$installer" ] || fail "the installer did not open, or not in French"
for page in welcome licence mode components folder; do
  sleep 2
  xdotool windowfocus "$installer" 2>/dev/null || true
  xdotool key Return
done
# The files, then the last page: the uninstaller is the last file written, and the last
# page follows once the few registry values after it are.
for _ in $(seq 600); do
  [ -f "$dir/uninstall.exe" ] && break
  sleep 0.2
done
[ -f "$dir/uninstall.exe" ] || fail "the installer wrote no uninstaller in $dir"
sleep 3
if [ -n "$shots" ]; then import -window root "$shots/installer-finish.png"; fi
setup_id=$(process_ids "$(basename "$setup")" | cut -d' ' -f2)
[ -n "$setup_id" ] || fail "the installer's process is not listed"
xdotool windowfocus "$installer" 2>/dev/null || true
xdotool key Return
dialog=$(find_window '^Lexigril$' 30) || true
[ -n "$dialog" ] || fail "Enter on the last page did not start Lexigril (\"Lancer Lexigril\" unticked or missing)"
echo "the last page started Lexigril"
# The installer runs as an administrator (Wine's user is one), also for this user only:
# Explorer, not the installer itself, must start the dialog, as the user.
parent_id=$(process_ids lexigril.exe | cut -d' ' -f1)
[ -n "$parent_id" ] || fail "lexigril.exe's process is not listed"
[ "$parent_id" != "$setup_id" ] || fail "the installer started Lexigril itself, as an administrator, not through Explorer"
echo "through another process ($parent_id) than the installer ($setup_id)"

# The uninstaller's pages while the dialog runs: "Désinstaller" asks to close Lexigril, and
# "Annuler" there stops it before it removes anything.
LC_ALL=fr_FR.UTF-8 "$WINE" "$local_programs\\Programs\\Lexigril\\uninstall.exe" /CurrentUser &
uninstaller=$(find_window '^D.sinstallation de Lexigril' 60) || true # xdotool matches bytes: é is two
[ -n "$uninstaller" ] || fail "the uninstaller did not open, or not in French"
sleep 2
xdotool windowfocus "$uninstaller" 2>/dev/null || true
xdotool key Return
question=
for _ in $(seq 50); do
  question=$(xdotool search --onlyvisible --name '^D.sinstallation de Lexigril' 2>/dev/null | grep -vx "$uninstaller" | head -n1) || true
  [ -n "$question" ] && break
  sleep 0.2
done
[ -n "$question" ] || fail "with Lexigril running, the uninstaller did not ask to close it"
sleep 1
if [ -n "$shots" ]; then import -window root "$shots/uninstaller-close.png"; fi
xdotool windowfocus "$question" 2>/dev/null || true
xdotool key Escape
sleep 2
for file in lexigril.exe lexigril-cli.exe uninstall.exe; do
  [ -f "$dir/$file" ] || fail "the uninstall was cancelled, but $file is gone"
done
xdotool windowfocus "$uninstaller" 2>/dev/null || true
xdotool key Return
echo "the uninstaller asked to close Lexigril; cancelled, it removed nothing"

xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool key Escape
wine_wait

wine_run "$local_programs\\Programs\\Lexigril\\uninstall.exe" /CurrentUser /S || fail "the uninstaller ended with status $?"
wine_wait
[ ! -e "$(wine_run winepath -u "$local_programs\\Programs\\Lexigril" 2>/dev/null | tr -d '\r')" ] ||
  fail "the uninstaller left Lexigril's folder"
echo "PASS: the installer's pages under Wine"
