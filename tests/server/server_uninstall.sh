#!/bin/bash
# The README's uninstall path: the drop scripts in each database (naming what
# they cannot drop), the package removed, UdfAccess restored. Afterwards the
# library is gone, the server still starts and every database still opens,
# the one that had velmo and one that never had it. The package stays
# removed; the other server tests install their own.
set -euo pipefail
exec 9> /tmp/velmo-server.lock
flock -w 1800 9 || { echo "FAIL: another server test kept /tmp/velmo-server.lock for 30 minutes"; exit 1; }
build=${VELMO_BUILD_DIR:?}
source "$(dirname "$0")/private_server.sh"

# 1. Installed and declared: both editions in one database, a view over a function, and a database without velmo.
(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
apt-get install -y firebird3.0-server "$build"/velmo_*.deb > "$work/apt-install.log" 2>&1 || { cat "$work/apt-install.log"; exit 1; }
start_server
db="127.0.0.1/$port:$work/data/velmo.fdb"
plain="127.0.0.1/$port:$work/data/plain.fdb"
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
echo "CREATE DATABASE '$plain' DEFAULT CHARACTER SET UTF8; CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (7); COMMIT;" | client
client -i /usr/share/velmo/sql/velmo.sql "$db"
client -i /usr/share/velmo/sql/velmo_udr.sql "$db"
echo "CREATE VIEW padded AS SELECT padleft('7', '0', 3) AS p FROM rdb\$database; COMMIT;" | client "$db"

# 2. The drop scripts: what a view uses is named and kept, then dropped once the view is gone.
report=$(client -i /usr/share/velmo/sql/velmo_drop.sql "$db" 2>&1) || { echo "$report"; echo "FAIL: velmo_drop.sql failed"; exit 1; }
grep -qF "NOT DROPPED: PADLEFT is used by PADDED" <<< "$report" || { echo "$report"; echo "FAIL: velmo_drop.sql did not name the view"; exit 1; }
[ "$(ask "$db" "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$module_name = 'velmo_udf';")" = 1 ] ||
  { echo "FAIL: velmo_drop.sql left other functions than PADLEFT"; exit 1; }
echo "DROP VIEW padded; COMMIT;" | client "$db"
report=$(client -i /usr/share/velmo/sql/velmo_drop.sql "$db" 2>&1) || { echo "$report"; echo "FAIL: velmo_drop.sql failed the second time"; exit 1; }
grep -q "NOT DROPPED" <<< "$report" && { echo "$report"; echo "FAIL: velmo_drop.sql kept a function nothing uses"; exit 1; }
echo "CREATE VIEW padded AS SELECT VELMO.PADLEFT('7', '0', 3) AS p FROM rdb\$database; COMMIT;" | client "$db"
report=$(client -i /usr/share/velmo/sql/velmo_udr_drop.sql "$db" 2>&1) || { echo "$report"; echo "FAIL: velmo_udr_drop.sql failed beside a view"; exit 1; }
grep -qF "NOT DROPPED: the package VELMO is used by PADDED" <<< "$report" ||
  { echo "$report"; echo "FAIL: velmo_udr_drop.sql did not name the view"; exit 1; }
[ "$(ask "$db" "SELECT COUNT(*) FROM rdb\$packages WHERE rdb\$package_name = 'VELMO';")" = 1 ] ||
  { echo "FAIL: velmo_udr_drop.sql dropped a package a view uses"; exit 1; }
echo "DROP VIEW padded; COMMIT;" | client "$db"
report=$(client -i /usr/share/velmo/sql/velmo_udr_drop.sql "$db" 2>&1) || { echo "$report"; echo "FAIL: velmo_udr_drop.sql failed"; exit 1; }
left=$(ask "$db" "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$module_name = 'velmo_udf' OR rdb\$package_name = 'VELMO' OR rdb\$engine_name = 'UDR' AND rdb\$entrypoint STARTING WITH 'velmo_udr!';")
[ "$left" = 0 ] || { echo "FAIL: $left velmo functions left after the drop scripts"; exit 1; }
[ "$(ask "$db" "SELECT COUNT(*) FROM rdb\$packages WHERE rdb\$package_name = 'VELMO';")" = 0 ] || { echo "FAIL: the package VELMO is left"; exit 1; }
stop_server

# 3. The package removed: the library, the module and the scripts are gone.
apt-get remove -y velmo > "$work/apt-remove.log" 2>&1 || { cat "$work/apt-remove.log"; exit 1; }
for gone in "$fb/UDF/velmo_udf.so" "$fb/plugins/udr/libvelmo_udr.so" /usr/share/velmo; do
  [ ! -e "$gone" ] || { echo "FAIL: $gone is still there after apt-get remove velmo"; exit 1; }
done

# 4. UdfAccess as Debian ships it, with the README's command.
sed -i -E 's|^[[:space:]]*UdfAccess[[:space:]]*=.*|UdfAccess = None|' "$root/firebird.conf"
[ "$(grep -cE '^[[:space:]]*UdfAccess' "$root/firebird.conf")" = 1 ] && grep -qx 'UdfAccess = None' "$root/firebird.conf" ||
  { echo "FAIL: the README's sed did not restore UdfAccess = None"; exit 1; }

# 5. The server starts and both databases open.
start_server
[ "$(ask "$plain" "SELECT n FROM t;")" = 7 ] || { echo "FAIL: the database without velmo does not open"; exit 1; }
[ "$(ask "$db" "SELECT COUNT(*) FROM rdb\$database;")" = 1 ] || { echo "FAIL: the database that had velmo does not open"; exit 1; }
stop_server
echo "ok: velmo dropped from its database, the package removed, UdfAccess restored; the server starts and both databases open"
