#!/bin/bash
# Follows the README's server section against the packaged Firebird 3 server:
# builds and installs the Debian package into the live folders, allows the UDF
# folder with the README's sed on a copy of Debian's firebird.conf, sets a
# SYSDBA password, starts the SuperServer as the firebird user on a loopback
# port, declares the functions over TCP, runs the tour through a client
# connection and stops the server again. The machine's own configuration,
# security database and SYSDBA password stay untouched: the server runs with
# its own root folder, lock folder and security database.
set -euo pipefail
# The package goes into the machine's live folders: runs from several build
# trees at once take turns.
exec 9> /tmp/velmo-server.lock
flock -w 1800 9 || { echo "FAIL: another server test kept /tmp/velmo-server.lock for 30 minutes"; exit 1; }
build=${VELMO_BUILD_DIR:?}
fb=${VELMO_FIREBIRD_ROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}

# 1. The package, into the live folders.
(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
apt-get install -y firebird3.0-server "$build"/velmo_*.deb > "$build/apt.log" 2>&1 || { cat "$build/apt.log"; exit 1; }
[ -f "$fb/UDF/velmo_udf.so" ] || { echo "FAIL: the package did not install $fb/UDF/velmo_udf.so"; exit 1; }
[ -f /usr/share/velmo/sql/velmo.sql ] || { echo "FAIL: the package did not install the SQL scripts"; exit 1; }

# 2-4. A private server root (Debian's firebird.conf with the README's
# UdfAccess edit), a SYSDBA password set while no server runs, the server.
source "$(dirname "$0")/private_server.sh"
[ "$(grep -cE '^[[:space:]]*UdfAccess' "$root/firebird.conf")" = 1 ] ||
  { echo "FAIL: the README's sed left no single active UdfAccess line"; exit 1; }
grep -qx 'UdfAccess = Restrict UDF' "$root/firebird.conf" || { echo "FAIL: UdfAccess was not set"; exit 1; }
start_server

# 5. A database created and declared over TCP, in a folder the firebird user can write.
db="127.0.0.1/$port:$work/data/velmo.fdb"
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
client -i /usr/share/velmo/sql/velmo.sql "$db"

# 6. The tour through the client connection; every answer must come back.
out=$(client -ch UTF8 -i /usr/share/velmo/docs/tour.sql "$db" 2>&1) || { echo "FAIL: the tour failed: $out"; exit 1; }
echo "$out"
for want in "velmo 20090128a" "2009-02-28"; do
  grep -qF "$want" <<< "$out" || { echo "FAIL: the tour's answers lack '$want'"; exit 1; }
done
declared=$(printf 'SET HEADING OFF;\nSELECT COUNT(*) FROM rdb$functions WHERE rdb$module_name = '"'"'velmo_udf'"'"';\n' |
           client "$db" | tr -d ' \n')
expected=$(grep -c '^DECLARE EXTERNAL FUNCTION' /usr/share/velmo/sql/velmo.sql)
[ "$declared" = "$expected" ] || { echo "FAIL: $declared functions declared over TCP, not $expected"; exit 1; }

# 6b. The UDR edition beside it: the module from the UDR engine's folder, the package over TCP.
[ -f "$fb/plugins/udr/libvelmo_udr.so" ] || { echo "FAIL: the package did not install $fb/plugins/udr/libvelmo_udr.so"; exit 1; }
client -i /usr/share/velmo/sql/velmo_udr.sql "$db"
got=$(printf 'SET HEADING OFF;\nSELECT VELMO.VERSION(), VELMO.ADDDAY(TIMESTAMP '"'"'2009-02-27 10:00:00'"'"', 1) = addday(TIMESTAMP '"'"'2009-02-27 10:00:00'"'"', 1), VELMO."LEFT"('"'"'velmo'"'"', 3) = vm_left('"'"'velmo'"'"', 3) FROM rdb$database;\n' |
      client "$db" 2>&1 | tr -s ' \n' ' ')
grep -qF "velmo 20090128a <true> <true>" <<< "$got" || { echo "FAIL: the UDR package over TCP answered '$got'"; exit 1; }

# 7. Stop the server.
stop_server
echo "ok: package installed, $declared functions declared, the tour and the UDR package answered over TCP on port $port"
