#!/usr/bin/env bash
# make run: starts korvo-host from a build folder; further arguments go to the host
# (e.g. make run ARGS="--script tests/scripts/handover.kvs").
set -euo pipefail
BUILD="${1:-build}"
shift || true
exec "$BUILD/bin/korvo-host" "$@"
