#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz (clang-14) and runs each of them.
#   scripts/fuzz.sh [-r RUNS] [-t SECONDS] [-s SECONDS] [-o DIR] [TARGET...]
# RUNS executions per target (default 20000), stopping early after SECONDS (-t) if given.
# One input that takes longer than -s SECONDS (default 5) is a failure, kept as a timeout.
# Each target starts from its seed corpus in fuzz/corpus/<target>, which stays as it is:
# what the fuzzer finds goes to DIR/<target> (default: a temporary directory, removed
# afterwards), a failing input to DIR/<target>-crash-* (or -timeout-*, -oom-*). Ends
# non-zero on the first failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=20000
seconds=0
per_input=5
out=
while getopts "r:t:s:o:" opt; do
  case $opt in
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    s) per_input=$OPTARG ;;
    o) out=$OPTARG ;;
    *) echo "usage: $0 [-r RUNS] [-t SECONDS] [-s SECONDS] [-o DIR] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
# rank_by_clue runs on a small list of our own; rank_by_clue_shipped, the same over the
# shipped data and some 30 times slower, only when named.
[ ${#targets[@]} -gt 0 ] || targets=(matches_pattern grid_search split_word_blob inflate_buffer load_embedded_file convert_text relations_load crossword_load rank_by_clue)

build="$top/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXIGRIL_BUILD_FUZZ=ON -DLEXIGRIL_BUILD_GUI=OFF -DLEXIGRIL_BUILD_TESTS=OFF -DLEXIGRIL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j2 >/dev/null

if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  seeds="$top/fuzz/corpus/$target"
  [ -d "$seeds" ] || { echo "no seed corpus for $target" >&2; exit 2; }
  mkdir -p "$out/$target"
  echo "-- fuzz_$target: $runs runs"
  "$build/fuzz/fuzz_$target" -runs="$runs" -max_total_time="$seconds" -timeout="$per_input" -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/$target" "$seeds" >"$out/$target.log" 2>&1 || {
      tail -n 60 "$out/$target.log" >&2
      echo "fuzz_$target failed; the input is kept as $out/$target-{crash,timeout,oom}-* (see $out/$target.log)" >&2
      trap - EXIT
      exit 1
    }
  grep -E '^#[0-9]+[[:space:]]+DONE|^Done ' "$out/$target.log"
done
