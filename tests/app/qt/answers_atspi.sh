#!/usr/bin/env bash
# The answers list as a screen reader uses it: the real lexigril under Xvfb and openbox, its
# accessibility tree read and driven over AT-SPI by answers_atspi.py (the grid answers of
# bench/grid, half their letters shown). The program runs with HOME and the XDG folders in
# empty temporary folders, which must stay empty.
#   answers_atspi.sh <path to lexigril> <path to lexigril-cli> [screenshot.png]
set -euo pipefail
exe=$(readlink -f "$1")
cli=$(readlink -f "$2")
shot=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)

for tool in xvfb-run dbus-run-session openbox /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }

if [ -z "${LEXIGRIL_ATSPI_READY:-}" ]; then
  export LEXIGRIL_ATSPI_READY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" dbus-run-session -- bash "$0" "$@"
fi

home=$(mktemp -d)
wm=
for dir in home config data cache state runtime; do mkdir -m 700 "$home/$dir"; done
export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
       XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$home" "$wm"
}
trap cleanup EXIT

# The window manager keeps its own log and cache apart from the program's folders.
wm=$(mktemp -d)
XDG_CACHE_HOME=$wm XDG_CONFIG_HOME=$wm HOME=$wm openbox >/dev/null 2>&1 & pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
# The program looks for the accessibility bus once, as it starts: wait until the launcher
# answers for it (five minutes at most, only so that a launcher that never does fails).
for _ in $(seq 3000); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
  { echo "FAIL: the accessibility bus did not start"; exit 1; }
"$exe" >"$home/log" 2>&1 & pids+=($!)
app=$!

status=0
/usr/bin/python3 "$here/answers_atspi.py" "$cli" "$top/bench/grid/answers-dev.tsv" \
  "$top/bench/grid/answers-heldout.tsv" || status=$?
if [ -n "$shot" ] && command -v import >/dev/null; then
  mkdir -p "$(dirname "$shot")"
  import -window root "$shot" || true
fi
kill -0 "$app" 2>/dev/null || { echo "FAIL: lexigril ended early"; cat "$home/log"; exit 1; }
leftovers=$(find "$home" -mindepth 2 ! -path "$home/runtime*" | head -n 5)
[ -z "$leftovers" ] || { echo "FAIL: files written: $leftovers"; exit 1; }
exit "$status"
