#!/bin/bash
# The README's path for a Firebird 5.0 (or 4.0) server in the official layout:
# the tree copied into a private root standing for /opt/firebird, velmo installed
# into it with cmake --install, UDFs allowed with the README's edit, SYSDBA's
# password set, the server started as the firebird user on a loopback port;
# both editions declared over TCP, calls and the tour; version 1 UUIDs from
# several connections in SuperServer and Classic mode (no repeat, one clock
# sequence per generator and process); a 3.0 backup restored over TCP and
# asked; the move to the UDR engine with the views in place, answering the
# same with UdfAccess = None; uninstall. The machine's folders stay untouched.
#   server_official.sh [SERIES (5.0)]
#   VELMO_UUID_CONNECTIONS (4) connections, VELMO_UUID_ROWS (1000) rows each.
set -euo pipefail
series=${1:-5.0}
connections=${VELMO_UUID_CONNECTIONS:-4}
rows=${VELMO_UUID_ROWS:-1000}
work=$(mktemp -d /tmp/velmo-official.XXXXXX)
server_pid=
source "$(dirname "$0")/stop_process.sh"
source "$(dirname "$0")/loopback_only.sh"
# The server, with the processes Classic mode forked from it.
stop_server() {
  # shellcheck disable=SC2046
  stop_process "$server_pid" $(pgrep -P "$server_pid" || true)
  server_pid=
}
cleanup() {
  [ -n "$server_pid" ] && stop_server
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8
source "$(dirname "$0")/engine_root.sh"
id firebird > /dev/null 2>&1 || useradd --system --user-group --no-create-home --shell /usr/sbin/nologin firebird
status=0
fail() { echo "FAIL ($series server): $*"; status=1; }

# 1. The tree in the official layout, velmo installed by the README's command.
tree=$(engine_tree "$series")
root=$work/opt/firebird
official_root "$tree" "$root"
for file in UDF/velmo_udf.so plugins/udr/libvelmo_udr.so velmo/sql/velmo.sql velmo/sql/velmo_udf_to_udr.sql velmo/docs/tour.sql; do
  [ -f "$root/$file" ] || fail "cmake --install put no $file into the root"
done
if cmake --install "$build" --component firebird_root --prefix "$work" > "$work/refused.log" 2>&1; then
  fail "cmake --install installed into $work, which is no Firebird root"
fi

# 2. The README's configuration: one active UdfAccess line; a loopback port.
udf_access "$root/firebird.conf" "Restrict UDF"
[ "$(grep -cE '^[[:space:]]*#?[[:space:]]*UdfAccess[[:space:]]*=' "$root/firebird.conf")" = 1 ] || fail "the README's edit left other UdfAccess lines"
port=$(( 20000 + RANDOM % 20000 ))
cat >> "$root/firebird.conf" <<CONF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
CONF
mkdir -p "$work/lock" "$work/data" "$work/tmp"
chown -R firebird:firebird "$work"
chmod 755 "$work" "$work/opt"

# 3. SYSDBA's password, set embedded as the firebird user while no server runs.
as_firebird() { runuser -u firebird -- env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" LD_LIBRARY_PATH="$root/lib" "$@"; }
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
security=$(ls "$root"/security*.fdb)
echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
  as_firebird "$root/bin/isql" -q -b -user SYSDBA "$security"

# setpriv execs the server, so $! is the server itself; it does not inherit
# this script's descriptors.
start_server() {
  sed -i '/^ServerMode/d' "$root/firebird.conf"
  echo "ServerMode = $1" >> "$root/firebird.conf"
  setpriv --reuid=firebird --regid=firebird --init-groups --reset-env \
    env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" LD_LIBRARY_PATH="$root/lib" TMP="$work/tmp" \
    "$root/bin/firebird" >> "$work/server.log" 2>&1 &
  server_pid=$!
  wait_for_loopback_port "$port" "$work/server.log"
}
client() { LD_LIBRARY_PATH="$root/lib" FIREBIRD="$root" ISC_USER=SYSDBA ISC_PASSWORD="$password" "$root/bin/isql" -q -b "$@"; }
ask() { printf 'SET HEADING OFF;\n%s\n' "$2" | client -ch UTF8 "$1" 2>&1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
start_server Super

# 4. Both editions declared over TCP, calls, the tour.
db="127.0.0.1/$port:$work/data/velmo.fdb"
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
client -i "$root/velmo/sql/velmo.sql" "$db"
client -i "$root/velmo/sql/velmo_udr.sql" "$db"
got=$(ask "$db" "SELECT version(), VELMO.VERSION(), addday(TIMESTAMP '2009-02-27 10:00:00', 1) = VELMO.ADDDAY(TIMESTAMP '2009-02-27 10:00:00', 1), vm_left('velmo', 3) = VELMO.\"LEFT\"('velmo', 3), cmonthlonglang(DATE '2009-03-01', 'de') FROM rdb\$database;")
[ "$got" = "velmo 20090128a velmo 20090128a <true> <true> März" ] || fail "the calls over TCP answered '$got'"
out=$(client -ch UTF8 -i "$root/velmo/docs/tour.sql" "$db" 2>&1) || fail "the tour failed: $out"
for want in "velmo 20090128a" "2009-02-28"; do grep -qF "$want" <<< "$out" || fail "the tour's answers lack '$want'"; done

# 5. Version 1 and 4 UUIDs of both editions from several connections at
# once, in SuperServer (one process) and Classic (one process per connection).
columns="uuid1mac(), uuid1rand(), uuid4(), expanduuidcompr(uuid1randcompr()),
  VELMO.UUID1MAC(), VELMO.UUID1RAND(), VELMO.UUID4(), VELMO.EXPANDUUIDCOMPR(VELMO.UUID1RANDCOMPR())"
query="SET HEADING OFF;
SELECT 'pid', MON\$SERVER_PID FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;
WITH RECURSIVE d(n) AS (SELECT 0 FROM rdb\$database UNION ALL SELECT n + 1 FROM d WHERE n < 9)
SELECT $columns FROM d a, d b, d c, d e ROWS $rows;"
uuid='[0-9a-f]{8}-[0-9a-f]{4}-[14][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}'
mkdir -p "$work/out"
for mode in Super Classic; do
  [ "$mode" = Super ] || { stop_server; start_server "$mode"; }
  clients=()
  for c in $(seq 1 "$connections"); do
    client "$db" <<< "$query" > "$work/out/$mode.$c" 2>&1 &
    clients+=($!)
  done
  for job in "${clients[@]}"; do wait "$job" || fail "$mode: a connection failed: $(head -3 "$work"/out/"$mode".*)"; done
  pids=$(cat "$work"/out/"$mode".* | awk '$1 == "pid" { print $2 }' | sort -u | wc -l)
  grep -ohE "$uuid" "$work"/out/"$mode".* > "$work/out/uuids"
  made=$(wc -l < "$work/out/uuids")
  repeated=$(sort "$work/out/uuids" | uniq -d | wc -l)
  # Per process, each edition's generator keeps one clock sequence for life.
  sequences=$(awk -F- 'substr($3, 1, 1) == "1" { print $4 }' "$work/out/uuids" | sort -u | wc -l)
  expected_pids=1
  [ "$mode" = Classic ] && expected_pids=$connections
  echo "$mode: $connections connections in $pids server processes, $made UUIDs, $repeated repeated, $sequences clock sequences"
  [ "$made" = $(( connections * rows * 8 )) ] || fail "$mode: $made UUIDs, not $(( connections * rows * 8 ))"
  [ "$repeated" = 0 ] || fail "$mode: $repeated UUIDs made twice"
  [ "$pids" = "$expected_pids" ] || fail "$mode: $pids server processes, not $expected_pids"
  [ "$sequences" = $(( pids * 2 )) ] || fail "$mode: $sequences clock sequences, not $(( pids * 2 ))"
  rm -f "$work"/out/*
done
# The upgrade's install over the installed velmo, and the restart.
stop_server
cmake --install "$build" --component firebird_root --prefix "$root" > "$work/install.log" 2>&1 ||
  fail "installing over the installed velmo: $(cat "$work/install.log")"
start_server Super

# 6. A 3.0 database with objects on both editions, backed up on 3.0 and
# restored over TCP: its objects answer as before, also after the move to
# the UDR engine with UdfAccess = None.
engine_root 3.0 "$work/root3"
old=$work/old.fdb
fixtures=$repo/tests/server/fixtures
echo "CREATE DATABASE '$old' DEFAULT CHARACTER SET UTF8;" | embedded "$work/root3" isql -q -b -user SYSDBA
for script in "$repo/sql/velmo.sql" "$repo/sql/velmo_udr.sql" "$fixtures/velmo_users.sql"; do
  embedded "$work/root3" isql -q -b -ch UTF8 -user SYSDBA -i "$script" "$old" > /dev/null
done
before=$(embedded "$work/root3" isql -q -b -ch UTF8 -user SYSDBA -i "$fixtures/velmo_users_check.sql" "$old" 2>&1)
embedded "$work/root3" gbak -b -user SYSDBA "$old" "$work/velmo.fbk"
chown firebird:firebird "$work/velmo.fbk"
restored="127.0.0.1/$port:$work/data/restored.fdb"
LD_LIBRARY_PATH="$root/lib" "$root/bin/gbak" -c -user SYSDBA -password "$password" "$work/velmo.fbk" "$restored" ||
  fail "the restore over TCP failed"
answers() { client -ch UTF8 -i "$fixtures/velmo_users_check.sql" "$restored" 2>&1; }
[ "$(answers)" = "$before" ] || fail "the restored objects answer otherwise: $(diff <(echo "$before") <(answers) | head)"
client -i "$root/velmo/sql/velmo_upgrade.sql" "$restored" > "$work/upgrade.log" || fail "velmo_upgrade.sql: $(cat "$work/upgrade.log")"
client -i "$root/velmo/sql/velmo_udr.sql" "$restored" || fail "velmo_udr.sql on the restored database"
report=$(client -i "$root/velmo/sql/velmo_udf_to_udr.sql" "$restored" 2>&1)
grep -q 'UDFs of velmo_udf: 0' <<< "$report" || fail "the move left UDFs: $report"
stop_server
udf_access "$root/firebird.conf" None
start_server Super
[ "$(answers)" = "$before" ] || fail "the moved objects answer otherwise with UdfAccess = None: $(diff <(echo "$before") <(answers) | head)"

# 7. Uninstall: the drop scripts on the tour's database, the files out of
# the root, UdfAccess as 5.0 ships it; every database still opens.
client -i "$root/velmo/sql/velmo_drop.sql" "$db" > "$work/drop.log" 2>&1 || fail "velmo_drop.sql: $(cat "$work/drop.log")"
[ -z "$(grep -v '^ *$' "$work/drop.log")" ] || fail "velmo_drop.sql reported: $(cat "$work/drop.log")"
client -i "$root/velmo/sql/velmo_udr_drop.sql" "$db" || fail "velmo_udr_drop.sql"
stop_server
rm -f "$root/UDF/velmo_udf.so" "$root/plugins/udr/libvelmo_udr.so"
rm -rf "$root/velmo"
sed -i -E '/^[[:space:]]*#?[[:space:]]*UdfAccess[[:space:]]*=/d' "$root/firebird.conf"
start_server Super
[ "$(ask "$db" "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$system_flag = 0;")" = 0 ] || fail "functions are left after uninstall"
got=$(ask "$restored" "SELECT COUNT(*) FROM people;")
[ "$got" = 3 ] || fail "the restored database does not open after uninstall: $got"
stop_server
[ $status = 0 ] && echo "ok ($series server): installed, declared, toured, UUIDs in both modes, a 3.0 backup restored and moved to UDR, uninstalled"
exit $status
