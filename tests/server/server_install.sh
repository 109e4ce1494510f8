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
flock 9
build=${VELMO_BUILD_DIR:?}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fb=${VELMO_FIREBIRD_ROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}

# 1. The package, into the live folders.
(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
dpkg -i "$build"/velmo_*.deb > "$build/dpkg.log" 2>&1 || { cat "$build/dpkg.log"; exit 1; }
[ -f "$fb/UDF/velmo_udf.so" ] || { echo "FAIL: the package did not install $fb/UDF/velmo_udf.so"; exit 1; }
[ -f /usr/share/velmo/sql/velmo.sql ] || { echo "FAIL: the package did not install the SQL scripts"; exit 1; }

# 2. A private server root: Debian's firebird.conf with the README's edit.
work=$(mktemp -d /tmp/velmo-server.XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
mkdir -p "$root" "$work/lock" "$work/data"
cp /etc/firebird/3.0/firebird.conf "$root/firebird.conf"
# The README's command for Debian's file: the active "UdfAccess = None" line is changed, not added to.
sed -i -E 's|^[[:space:]]*UdfAccess[[:space:]]*=.*|UdfAccess = Restrict UDF|' "$root/firebird.conf"
[ "$(grep -cE '^[[:space:]]*UdfAccess' "$root/firebird.conf")" = 1 ] ||
  { echo "FAIL: the README's sed left no single active UdfAccess line"; exit 1; }
grep -qx 'UdfAccess = Restrict UDF' "$root/firebird.conf" || { echo "FAIL: UdfAccess was not set"; exit 1; }
port=$(( 20000 + RANDOM % 20000 ))
cat >> "$root/firebird.conf" <<CONF
SecurityDatabase = $work/security3.fdb
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
CONF
for item in plugins plugins.conf firebird.msg UDF; do ln -s "$fb/$item" "$root/$item"; done
cp -r "$fb/intl" "$root/intl"
cp /var/lib/firebird/3.0/system/security3.fdb "$work/security3.fdb"
chown -R firebird:firebird "$work"
chmod 700 "$work"

as_firebird() { runuser -u firebird -- env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" "$@"; }

# 3. A SYSDBA password, set through the security database while no server runs.
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
  as_firebird isql-fb -q -b -user SYSDBA "$work/security3.fdb"

# 4. The server, as the firebird user, on the loopback port.
as_firebird /usr/sbin/firebird -p "$port" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null && break
  sleep 0.1
done

# 5. A database created and declared over TCP, in a folder the firebird user can write.
db="127.0.0.1/$port:$work/data/velmo.fdb"
client() { ISC_USER=SYSDBA ISC_PASSWORD="$password" isql-fb -q -b "$@"; }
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
kill "$server_pid"
wait "$server_pid" 2> /dev/null || true
server_pid=
echo "ok: package installed, $declared functions declared, the tour and the UDR package answered over TCP on port $port"
