#!/usr/bin/env bash
# Runs korvo-host on a fresh KORVO server of one engine and removes the server afterwards.
#
#   run-on-engine.sh sqlite FOLDER KORVO_HOST [ARGS...]     a new database folder FOLDER
#   run-on-engine.sh postgres STATE KORVO_HOST [ARGS...]    a new database copied from the template
#                                                           of the cluster of STATE (pg-cluster.sh)
# korvo-host's exit code is the script's.
set -euo pipefail

engine=$1
place=$2
host=$3
shift 3

case "$engine" in
  sqlite)
    rm -rf "$place"
    status=0
    "$host" --db "$place" "$@" || status=$?
    rm -rf "$place"
    exit $status
    ;;
  postgres)
    value() { sed -n "s/^$1=//p" "$place/cluster.conf" | head -n 1; }
    socket=$(value HOST)
    port=$(value PORT)
    superuser=$(value SUPERUSER)
    template=$(value TEMPLATE)
    database="korvo_script_$$_$RANDOM"
    sql() { PGPASSWORD=$(value PASSWORD) psql -X -q -h "$socket" -p "$port" -U "$superuser" -d postgres -c "$1" >/dev/null; }
    sql "CREATE DATABASE $database TEMPLATE $template"
    status=0
    "$host" --db "postgresql:///$database?host=$socket&port=$port" --config "$place/korvo-server.conf" "$@" || status=$?
    sql "DROP DATABASE IF EXISTS $database WITH (FORCE)" || true
    exit $status
    ;;
  *)
    echo "run-on-engine: unknown engine $engine" >&2
    exit 2
    ;;
esac
