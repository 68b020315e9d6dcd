#!/usr/bin/env bash
# The core, the command line and their tests built with AddressSanitizer (LeakSanitizer
# included) and UBSan in build/asan, and the CTest suite run there. Any report fails the
# run: UBSan does not recover (-fno-sanitize-recover=all), both halt on the first error,
# and both exit with 86, which no program or test of ours uses.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="$top/build/asan"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=86:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86
export LSAN_OPTIONS=report_objects=1

# The leak checker must really be on: a program that loses a block has to fail.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstdlib>\nvoid* volatile lost;\nint main() { lost = std::malloc(42); lost = nullptr; return 0; }\n' >"$probe/leak.cpp"
c++ -fsanitize=address,undefined -g "$probe/leak.cpp" -o "$probe/leak"
if "$probe/leak" 2>"$probe/leak.log" || ! grep -q 'LeakSanitizer: detected memory leaks' "$probe/leak.log"; then
  cat "$probe/leak.log" >&2
  echo "LeakSanitizer does not report leaks here; the sanitizer run would prove nothing" >&2
  exit 1
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIGRIL_SANITIZE=ON \
  -DLEXIGRIL_BUILD_GUI=OFF -DLEXIGRIL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -- -j2
ctest --test-dir "$build" --output-on-failure -j2
