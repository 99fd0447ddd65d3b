#!/usr/bin/env bash
# Runs every benchmark binary of the build folder given as first argument. The register's
# benchmark gets a throwaway PostgreSQL cluster, stopped at the end whatever happens.
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
state="$build/pg-cluster"
cleanup() { bash "$here/pg-cluster.sh" stop "$state" || true; }
found=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  if [ "$(basename "$b")" = bench_register ]; then
    trap cleanup EXIT
    bash "$here/pg-cluster.sh" start "$state" "$build/bin/korvo-host"
    KORVO_PG_STATE="$state" "$b"
    cleanup
    trap - EXIT
  else
    "$b"
  fi
done
[ "$found" = 1 ] || echo "no benchmarks built in $build"
