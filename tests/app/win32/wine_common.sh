# Sourced by the tests that run the Windows programs under Wine (dialog_wine.sh,
# installer_wine.sh, installer_pages_wine.sh, run_gui_test.sh). Defines:
#   fail <message>      ends the test with that message and exit status 1
#   wine_run <args>     runs wine64 in $WINEPREFIX
#   wine_wait           waits until every process of the prefix has ended, its Wine
#                       server with them; status 124 after two minutes
#   wine_setup          checks the tools and makes a Wine prefix of the test's own, a copy
#                       of $WINEPREFIX when that is set (the Windows stage makes one), else
#                       a new one; with Wine's own fonts, and Wine drawing the window frames
#                       itself
#   wine_cleanup        ends the prefix's processes and removes it (for the caller's EXIT
#                       trap)
#   wine_need <tools>   fails unless every tool is installed
#   wine_shots_folder <folder>
#                       makes the screenshot folder (nothing when empty) and prints its
#                       full path; fails without imagemagick's import
#   wine_on_display <script> <args>
#                       runs the script again with its arguments on an Xvfb display of its
#                       own, unless this is that run already
# A prefix of its own: Wine binds a prefix to the display of its first window, and the
# installs and uninstalls touch no other test's files.
# Nothing is skipped: a missing tool is a failure with a message that says what to install.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

wine_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh windows installs it)"
  done
}

wine_shots_folder() {
  [ -n "$1" ] || return 0
  command -v import >/dev/null || fail "import is not installed (imagemagick)"
  mkdir -p "$1"
  readlink -f "$1"
}

wine_on_display() {
  if [ -z "${LEXIGRIL_WINE_DISPLAY_READY:-}" ]; then
    export LEXIGRIL_WINE_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$@"
  fi
}

_wine_find() {
  local candidate
  for candidate in "${LEXIGRIL_WINE:-}" /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return
    fi
  done
}

wine_run() {
  "$WINE" "$@"
}

wine_wait() {
  timeout 120 "$WINESERVER" -w
}

wine_setup() {
  WINE=$(_wine_find)
  [ -n "$WINE" ] || fail "wine64 is not installed (scripts/install-deps.sh windows installs it)"
  WINESERVER=$(dirname "$WINE")/wineserver
  [ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver || true)
  [ -n "$WINESERVER" ] || fail "wineserver is not installed with $WINE"
  export WINEDEBUG=${WINEDEBUG:--all}
  # No prompt to install Wine's .NET and HTML engines into a new prefix.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  local shared=${WINEPREFIX:-}
  _wine_own_prefix=$(mktemp -d)
  export WINEPREFIX=$_wine_own_prefix/prefix
  if [ -n "$shared" ] && [ -f "$shared/system.reg" ]; then
    cp -a "$shared" "$WINEPREFIX" || fail "could not copy the Wine prefix $shared"
    rm -f "$WINEPREFIX"/.update-timestamp.lock
  else
    echo "making a Wine prefix (WINEPREFIX is not set)"
    wine_run wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix in $WINEPREFIX"
    wine_wait
  fi
  # Debian's Wine does not find the fonts of fonts-wine by itself; Windows keeps its fonts
  # in C:\windows\Fonts, and so does this prefix. Without them the dialogs are laid out in
  # another font than the one their templates name.
  local fonts=/usr/share/wine/fonts
  [ -d "$fonts" ] || fail "Wine's fonts are missing: $fonts (Debian package fonts-wine)"
  ln -sf "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
  # Wine draws the window frames itself, caption and system menu included, as Windows
  # does: no window manager is needed, nor takes Alt+Space for a menu of its own, nor
  # keeps Wine waiting for its answers.
  wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 || fail "could not write the Wine registry of $WINEPREFIX"
}

wine_cleanup() {
  if [ -n "${_wine_own_prefix:-}" ]; then
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$_wine_own_prefix"
  fi
}
