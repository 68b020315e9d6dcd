#!/usr/bin/env bash
# The version information of the Windows programs, as Explorer's properties and the Task
# Manager show it: read back from each executable with the resource compiler, each must
# carry the project's version and a French (France) block naming the file and saying what
# it is.
#   version_info.sh <windres> <version> <program.exe>...
set -uo pipefail
windres=$1 version=$2
shift 2
numbers=${version//./, }
failures=0
for exe in "$@"; do
  name=$(basename "$exe")
  info=$("$windres" -J coff -O rc -i "$exe" 2>/dev/null | sed -n '/VERSIONINFO/,/^END/p')
  value() { printf '%s\n' "$info" | sed -n "s/^ *VALUE \"$1\", \"\\(.*\\)\"\$/\\1/p"; }
  problems=()
  [ -n "$info" ] || problems+=("no VERSIONINFO")
  printf '%s\n' "$info" | grep -qx " FILEVERSION $numbers" || problems+=("FILEVERSION is not $numbers")
  printf '%s\n' "$info" | grep -qx " PRODUCTVERSION $numbers" || problems+=("PRODUCTVERSION is not $numbers")
  printf '%s\n' "$info" | grep -q 'BLOCK "040c04b0"' || problems+=("no French (040c, Unicode) block")
  printf '%s\n' "$info" | grep -q 'VALUE "Translation", 0x40c, 1200' || problems+=("no French translation entry")
  [ -n "$(value FileDescription)" ] || problems+=("no FileDescription")
  [ -n "$(value ProductName)" ] || problems+=("no ProductName")
  [ "$(value FileVersion)" = "$numbers" ] || problems+=("FileVersion is \"$(value FileVersion)\"")
  [ "$(value ProductVersion)" = "$numbers" ] || problems+=("ProductVersion is \"$(value ProductVersion)\"")
  [ "$(value OriginalFilename | tr '[:upper:]' '[:lower:]')" = "$name" ] ||
    problems+=("OriginalFilename is \"$(value OriginalFilename)\"")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "$name: $(value FileDescription), $(value FileVersion)"
  else
    printf 'FAIL %s: %s\n' "$name" "${problems[@]}" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
