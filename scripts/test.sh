#!/usr/bin/env bash
# Installs what the tests need, builds in Release, runs every test: the CTest suite, then
# each stage in scripts/test.d/ in name order (sanitizers, fuzzing, install and package).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
ctest --test-dir "$top/build/release" --output-on-failure -j2
for stage in "$top"/scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== $(basename "$stage")"
  bash "$stage"
done
echo "All tests passed."
