#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the optimised build first, then a
# second build with AddressSanitizer and UndefinedBehaviorSanitizer (clang), which also runs the fuzzers.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

jobs="$(nproc)"
# Both builds run their tests under a virtual X display, and a real-window test that finds none fails.
export SIVO_TESTS_NEED_DISPLAY=1

cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build/release" --parallel "$jobs"
"$here/scripts/with-display.sh" ctest --test-dir "$here/build/release" --output-on-failure --parallel "$jobs"

CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSIVO_SANITIZE=ON -DSIVO_FUZZ=ON -DSIVO_WITH_PLUGIN=OFF
cmake --build "$here/build/sanitize" --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$here/scripts/with-display.sh" ctest --test-dir "$here/build/sanitize" --output-on-failure --parallel "$jobs"
