#!/usr/bin/env bash
# Installs what Lexigril needs, builds it in Release and starts the dialog (needs a display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
if [ -x "$top/build/release/app/lexigril" ]; then
  exec "$top/build/release/app/lexigril"
fi
# Built without the dialog (-DLEXIGRIL_BUILD_GUI=OFF): load the list and show its size.
exec "$top/build/release/app/lexigril-cli" --count '*'
