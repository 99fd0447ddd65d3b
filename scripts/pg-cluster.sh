#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: its own data folder and socket folder under /tmp,
# owned by the user that runs the server (root cannot: then the `postgres` user runs it), no TCP
# port, scram passwords everywhere. Several clusters can run side by side: each has a socket
# folder of its own, so their ports never meet.
#
#   pg-cluster.sh start STATE [KORVO_HOST]
#       starts one and writes STATE/cluster.conf (NAME=VALUE lines: HOST (the socket folder),
#       PORT, SUPERUSER, PASSWORD, ROOT). With korvo-host's path, also creates the KORVO server
#       on the database korvo_template (TEMPLATE=korvo_template in cluster.conf), its settings in
#       STATE/korvo-server.conf: tests copy it into a database of their own.
#   pg-cluster.sh stop STATE    stops the cluster STATE/cluster.conf names and removes its folders
#
# start first stops a cluster left behind by an earlier run with the same STATE.
set -euo pipefail

command=${1:-}
state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
  echo "usage: pg-cluster.sh start|stop STATE_FOLDER" >&2
  exit 2
fi

bindir() {
  local dir
  if dir=$(pg_config --bindir 2>/dev/null) && [ -x "$dir/initdb" ]; then
    echo "$dir"
  elif [ -x /usr/lib/postgresql/15/bin/initdb ]; then
    echo /usr/lib/postgresql/15/bin
  else
    echo "pg-cluster: no PostgreSQL server binaries (initdb) found" >&2
    exit 1
  fi
}

# Runs a command as the server's user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

conf_value() {
  [ -f "$state/cluster.conf" ] || return 0
  sed -n "s/^$1=//p" "$state/cluster.conf" | head -n 1
}

stop_cluster() {
  local root
  root=$(conf_value ROOT)
  if [ -n "$root" ] && [ -d "$root" ]; then
    as_owner "$(bindir)/pg_ctl" stop -D "$root/data" -m immediate -s >/dev/null 2>&1 || true
    rm -rf "$root"
  fi
  rm -f "$state/cluster.conf"
}

# The KORVO server on korvo_template, made with korvo-host --init-db.
init_template() {
  local host=$1 bin root password uri
  bin=$(bindir)
  root=$(conf_value ROOT)
  password=$(conf_value PASSWORD)
  rm -f "$state/korvo-server.conf"
  PGPASSWORD=$password "$bin/psql" -X -q -h "$root/socket" -p 5432 -U korvo_test_super -d postgres \
    -c "CREATE DATABASE korvo_template" >/dev/null
  uri="postgresql:///korvo_template?host=$root/socket&port=5432&user=korvo_test_super"
  PGPASSWORD=$password "$host" --init-db "$uri" --config "$state/korvo-server.conf" >/dev/null
  PGPASSWORD=$password "$bin/psql" -X -q -h "$root/socket" -p 5432 -U korvo_test_super -d postgres \
    -c "ALTER DATABASE korvo_template WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
  echo "TEMPLATE=korvo_template" >> "$state/cluster.conf"
}

start_cluster() {
  mkdir -p "$state"
  stop_cluster
  local bin root port password
  bin=$(bindir)
  root=$(mktemp -d /tmp/korvo-pg.XXXXXX)
  chmod 700 "$root"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$root"; fi
  port=5432
  password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
  (umask 077; printf '%s\n' "$password" > "$root/pw")
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$root/pw"; fi
  if ! as_owner "$bin/initdb" -D "$root/data" -U korvo_test_super --pwfile="$root/pw" \
        --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$root/initdb.log" 2>&1; then
    cat "$root/initdb.log" >&2
    rm -rf "$root"
    exit 1
  fi
  rm -f "$root/pw"
  mkdir -p "$root/socket"
  chmod 700 "$root/socket"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$root/socket"; fi
  {
    echo "ROOT=$root"
  } > "$state/cluster.conf"
  if ! as_owner "$bin/pg_ctl" start -D "$root/data" -w -t 60 -l "$root/server.log" \
        -o "-k $root/socket -p $port -c listen_addresses='' -c max_connections=60 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c lc_messages=C" \
        >/dev/null; then
    cat "$root/server.log" >&2
    stop_cluster
    exit 1
  fi
  (umask 077
   {
     echo "ROOT=$root"
     echo "HOST=$root/socket"
     echo "PORT=$port"
     echo "SUPERUSER=korvo_test_super"
     echo "PASSWORD=$password"
   } > "$state/cluster.conf")
}

case "$command" in
  start)
    start_cluster
    if [ -n "${3:-}" ]; then
      init_template "$3" || { stop_cluster; exit 1; }
    fi
    ;;
  stop) stop_cluster ;;
  *) echo "pg-cluster: unknown command $command" >&2; exit 2 ;;
esac
