#!/usr/bin/env bash
# Opens the register: starts korvo-host from the build folder given as first argument.
# Further arguments go to the host unchanged.
set -euo pipefail
build=${1:-build}; shift || true
host="$build/bin/korvo-host"
if [ ! -x "$host" ]; then
  echo "korvo-host is not built yet in $build; the register cannot open." >&2
  exit 1
fi
exec "$host" "$@"
