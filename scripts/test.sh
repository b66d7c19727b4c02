#!/usr/bin/env bash
# Set-up, build, then run every test.
#   scripts/test.sh               build/ as CI runs it
#   scripts/test.sh --sanitize    the same under AddressSanitizer and UndefinedBehaviorSanitizer,
#                                 built into build-san/
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  shift
  scripts/setup.sh --no-build
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPQ_SANITIZE=ON -DPQ_BUILD_BENCH=OFF >/dev/null
  cmake --build build-san -j"$(nproc)"
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export QT_QPA_PLATFORM=offscreen
  cd build-san
  ctest --output-on-failure -j"$(nproc)" "$@"
  exit
fi
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
