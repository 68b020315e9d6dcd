#!/usr/bin/env bash
# Configures and builds the Release tree in build/release (extra arguments go to cmake).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$top/build/release"
