#!/usr/bin/env bash
# Installs what Lexigril needs, builds it in Release and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
if [ -x "$top/build/release/app/lexigril" ]; then
  exec "$top/build/release/app/lexigril"
fi
# Until the dialog exists: load the list and show its size.
exec "$top/build/release/app/lexigril-cli" --count '*'
