#!/usr/bin/env bash
# Installs what packaging needs, builds the Release tree and makes the Debian package
# build/release/lexigril_<version>_<architecture>.deb (extra arguments go to cmake).
# Prints the package's path on the last line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$@"
cd "$top/build/release"
if ! cpack -G DEB >cpack.log 2>&1; then
  cat cpack.log >&2
  echo "package.sh: cpack failed" >&2
  exit 1
fi
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' cpack.log | tail -n 1
