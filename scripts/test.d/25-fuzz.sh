#!/usr/bin/env bash
# A short run of every libFuzzer target from its seed corpus (build/fuzz, clang-14); an
# input that takes more than 5 seconds fails the run at once, kept as a timeout.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/scripts/fuzz.sh" -r 20000 -t 120 -s 5
