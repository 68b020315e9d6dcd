#!/usr/bin/env bash
# Runs a Windows test program that opens windows under Wine, on an Xvfb display and in a
# Wine prefix of its own (wine_common.sh).
#   run_gui_test.sh <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_common.sh
. "$here/wine_common.sh"
wine_need xvfb-run
wine_on_display "$0" "$@"
trap wine_cleanup EXIT
wine_setup
exe=$(readlink -f "$1")
shift
wine_run "$exe" "$@"
