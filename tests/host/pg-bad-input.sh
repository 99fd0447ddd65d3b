#!/usr/bin/env bash
# korvo-host against the PostgreSQL test cluster with bad input: a wrong password, an unknown
# user, an unreachable server, a database without the KORVO schemas. Each must end with one
# line of output and a non-zero exit, and never show the password it was given.
#   pg-bad-input.sh STATE KORVO_HOST
set -uo pipefail
state=$1
host=$2
value() { sed -n "s/^$1=//p" "$state/cluster.conf" | head -n 1; }
socket=$(value HOST)
port=$(value PORT)
sql() { PGPASSWORD=$(value PASSWORD) psql -X -q -h "$socket" -p "$port" -U "$(value SUPERUSER)" -d postgres -c "$1" >/dev/null; }
config="$state/korvo-server.conf"
admin_password=$(sed -n 's/^USER ADMIN PASSWORD=//p' "$config")
korvo="korvo_bad_$$"
empty="korvo_empty_$$"
sql "CREATE DATABASE $korvo TEMPLATE $(value TEMPLATE)"
sql "CREATE DATABASE $empty"
trap 'sql "DROP DATABASE IF EXISTS $korvo WITH (FORCE)"; sql "DROP DATABASE IF EXISTS $empty WITH (FORCE)"' EXIT

failures=0
# expect NAME SECRET EXPECTED_TEXT korvo-host args...
expect() {
  local name=$1 secret=$2 expected=$3
  shift 3
  local out status lines
  out=$("$host" --config "$config" "$@" --script /dev/null 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | grep -c .)
  if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || [[ "$out" == *"$secret"* ]] || [[ "$out" != *"$expected"* ]]; then
    echo "FAIL $name: exit $status, $lines line(s): $out"
    failures=$((failures + 1))
  else
    echo "ok   $name: $out"
  fi
}

server="postgresql:///$korvo?host=$socket&port=$port"
expect "wrong password" "Wrong123pw" "Usuário ou senha inválidos" --db "$server" --user ADMIN --password Wrong123pw
expect "unknown user" "Secret456pw" "Usuário ou senha inválidos" --db "$server" --user NINGUEM --password Secret456pw
expect "unreachable server" "Secret789pw" "inacessível" \
  --db "postgresql://ADMIN:Secret789pw@/$korvo?host=$state/no-such-socket&port=$port" --user ADMIN --password Secret789pw
expect "no KORVO schemas" "$admin_password" "Banco de dados KORVO não encontrado" \
  --db "postgresql:///$empty?host=$socket&port=$port" --user ADMIN
[ "$failures" -eq 0 ]
