#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

if [ -x "$build/bench/engine_bench" ]; then
  "$build/bench/engine_bench"
else
  echo "Built everything in $build; nothing runnable yet beyond the tests (scripts/test.sh)."
fi
