#!/usr/bin/env bash
# Runs every benchmark binary of the build folder given as first argument.
set -euo pipefail
build=${1:-build-bench}
found=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ "$found" = 1 ] || echo "no benchmarks built in $build"
