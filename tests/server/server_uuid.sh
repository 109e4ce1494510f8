#!/bin/bash
# Version 1 UUIDs from the packaged Firebird 3 server never repeat: installs
# the Debian package into the live folders, plants a uuid.state of another
# user (root, as an embedded isql-fb run by the DBA leaves it) in the server's
# temporary folder, starts the server as the firebird user on a loopback port
# with a private root, declares both editions and has several connections
# make version 1 and 4 UUIDs of every generator of both editions at once,
# first in SuperServer (both editions, two copies of the generator, in one
# process), then in Classic mode (one process per connection, started the way
# Debian's socket unit does, inetd style). Every UUID must be new.
#   VELMO_UUID_CONNECTIONS (4) connections, VELMO_UUID_ROWS (3000) rows each,
#   12 UUIDs a row: 6 generators x 2 editions.
set -euo pipefail
# The package goes into the machine's live folders: runs from several build
# trees at once take turns.
exec 9> /tmp/velmo-server.lock
flock -w 1800 9 || { echo "FAIL: another server test kept /tmp/velmo-server.lock for 30 minutes"; exit 1; }
build=${VELMO_BUILD_DIR:?}
connections=${VELMO_UUID_CONNECTIONS:-4}
rows=${VELMO_UUID_ROWS:-3000}

# 1. The package, into the live folders.
(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
dpkg -i "$build"/velmo_*.deb > "$build/dpkg.log" 2>&1 || { cat "$build/dpkg.log"; exit 1; }

# 2. The server tests' private server root, with a temporary folder like
# /tmp holding root's uuid.state.
source "$(dirname "$0")/private_server.sh"
mkdir -p "$work/out"
tmp=$work/tmp
mkdir -m 1777 "$tmp"
planted=$(printf '\x10\x32\x54\x76\x98\xba\xdc\x0e\x01\x02\x03\x04\x05\x06\x34\x12' | tee "$tmp/uuid.state" | od -An -tx1)
chmod 600 "$tmp/uuid.state"

# setpriv and env exec the program itself: started in the background
# straight from here (not through a function), $! is the server's process.
firebird_with_tmp=(setpriv --reuid=firebird --regid=firebird --init-groups --reset-env
                   env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" TMP="$tmp")

start_server() {
  sed -i '/^ServerMode/d' "$root/firebird.conf"
  echo "ServerMode = $1" >> "$root/firebird.conf"
  if [ "$1" = Classic ]; then
    # Debian's classic socket unit: one server process per connection, the
    # connection on its standard input.
    "${firebird_with_tmp[@]}" systemd-socket-activate --inetd -a -l "127.0.0.1:$port" \
      -E FIREBIRD="$root" -E FIREBIRD_LOCK="$work/lock" -E TMP="$tmp" /usr/sbin/firebird > "$work/server.log" 2>&1 9>&- &
  else
    "${firebird_with_tmp[@]}" /usr/sbin/firebird > "$work/server.log" 2>&1 9>&- &
  fi
  server_pid=$!
  wait_for_port
}

db="127.0.0.1/$port:$work/data/velmo.fdb"

# 3. Both editions declared, over TCP.
start_server Super
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
client -i /usr/share/velmo/sql/velmo.sql "$db"
client -i /usr/share/velmo/sql/velmo_udr.sql "$db"
stop_server

# 4. Every connection makes `rows` rows of 12 UUIDs, and names its server process.
columns="uuid1mac(), expanduuidcompr(uuid1maccompr()), uuid1rand(), expanduuidcompr(uuid1randcompr()),
  uuid4(), expanduuidcompr(uuid4compr()),
  VELMO.UUID1MAC(), VELMO.EXPANDUUIDCOMPR(VELMO.UUID1MACCOMPR()), VELMO.UUID1RAND(),
  VELMO.EXPANDUUIDCOMPR(VELMO.UUID1RANDCOMPR()), VELMO.UUID4(), VELMO.EXPANDUUIDCOMPR(VELMO.UUID4COMPR())"
query="SET HEADING OFF;
SELECT 'pid', MON\$SERVER_PID FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;
WITH RECURSIVE d(n) AS (SELECT 0 FROM rdb\$database UNION ALL SELECT n + 1 FROM d WHERE n < 9)
SELECT $columns FROM d a, d b, d c, d e, d f, d g, d h ROWS $rows;"
uuid='[0-9a-f]{8}-[0-9a-f]{4}-[14][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}'
status=0
for mode in Super Classic; do
  start_server "$mode"
  started=$(date +%s%N)
  clients=()
  for c in $(seq 1 "$connections"); do
    client "$db" <<< "$query" > "$work/out/$mode.$c" 2>&1 &
    clients+=($!)
  done
  wait_status=0
  for job in "${clients[@]}"; do wait "$job" || wait_status=1; done
  seconds=$(( ($(date +%s%N) - started) / 1000000 ))
  seconds=$(printf '%d.%03d' $((seconds / 1000)) $((seconds % 1000)))
  [ $wait_status = 0 ] || { echo "FAIL: $mode: a connection failed"; head -5 "$work"/out/"$mode".*; status=1; }
  pids=$(cat "$work"/out/"$mode".* | awk '$1 == "pid" { print $2 }' | sort -u | wc -l)
  grep -ohE "$uuid" "$work"/out/"$mode".* > "$work/out/uuids"
  made=$(wc -l < "$work/out/uuids")
  repeated=$(sort -S 25% "$work/out/uuids" | uniq -d | tee "$work/out/repeated" | wc -l)
  want=$(( connections * rows * 12 ))
  expected_pids=1
  [ "$mode" = Classic ] && expected_pids=$connections
  # Each copy of the generator (two a process) keeps one clock sequence for
  # its hardware and its random node alike (one node without eth0): a random
  # sequence per UUID would show thousands.
  nodes=2
  [ -e /sys/class/net/eth0/address ] || nodes=1
  pairs=$(awk -F- 'substr($3, 1, 1) == "1" { print $4, $5 }' "$work/out/uuids" | sort -u | wc -l)
  echo "$mode: $connections connections in $pids server processes, $made UUIDs in $seconds s, $repeated repeated," \
       "$pairs clock sequence and node pairs"
  [ "$made" = "$want" ] || { echo "FAIL: $mode: $made UUIDs, not $want"; head -5 "$work"/out/"$mode".*; status=1; }
  [ "$repeated" = 0 ] || { echo "FAIL: $mode: $repeated UUIDs made twice, e.g.:"; head -5 "$work/out/repeated"; status=1; }
  [ "$pids" = "$expected_pids" ] || { echo "FAIL: $mode: $pids server processes, not $expected_pids"; status=1; }
  [ "$pairs" = $(( pids * 2 * nodes )) ] ||
    { echo "FAIL: $mode: $pairs clock sequence and node pairs, not $(( pids * 2 * nodes ))"; status=1; }
  stop_server
  rm -f "$work"/out/*
done
[ "$(od -An -tx1 < "$tmp/uuid.state")" = "$planted" ] || { echo "FAIL: root's uuid.state was changed"; status=1; }
[ "$(stat -c %U "$tmp/uuid.state")" = root ] || { echo "FAIL: root's uuid.state changed hands"; status=1; }
[ "$(stat -c %U:%a "$tmp/velmo-uuid-$(id -u firebird)")" = firebird:700 ] ||
  { echo "FAIL: the server kept no state of its own in $tmp"; ls -la "$tmp"; status=1; }
[ $status = 0 ] && echo "ok: no version 1 UUID repeated in SuperServer and Classic beside root's uuid.state"
exit $status
