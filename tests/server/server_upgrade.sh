#!/bin/bash
# The README's upgrade path: a package of a newer build installed with
# apt-get over an installed one replaces its files (each build has its own
# package version), and a database declared before takes velmo_upgrade.sql
# and velmo_udr.sql again without an error.
set -euo pipefail
exec 9> /tmp/velmo-server.lock
flock -w 1800 9 || { echo "FAIL: another server test kept /tmp/velmo-server.lock for 30 minutes"; exit 1; }
build=${VELMO_BUILD_DIR:?}
source "$(dirname "$0")/private_server.sh"

package() {  # a fresh package of this build; prints its path
  (cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
  ls "$build"/velmo_*.deb
}

# 1. The installed package, whose files then differ as an older build's would.
older=$(package)
mkdir -p "$work/older" && mv "$older" "$work/older/" && older=$work/older/$(basename "$older")
apt-get install -y "$older" > "$work/apt-older.log" 2>&1 || { cat "$work/apt-older.log"; exit 1; }
echo "-- an older build" >> /usr/share/velmo/docs/tour.sql
# A new file in its place, so that no process mapping the installed one is hurt.
printf 'older build' > "$work/older_udf.so" && install -m 644 "$work/older_udf.so" "$fb/UDF/velmo_udf.so.older" &&
  mv -f "$fb/UDF/velmo_udf.so.older" "$fb/UDF/velmo_udf.so"

# 2. The newer build's package over it, with the README's command.
sleep 1  # the package version counts seconds
newer=$(package)
[ "$(dpkg-deb -f "$newer" Version)" != "$(dpkg-deb -f "$older" Version)" ] ||
  { echo "FAIL: two packages of this build have the same version"; exit 1; }
apt-get install -y "$newer" > "$work/apt-newer.log" 2>&1 || { cat "$work/apt-newer.log"; exit 1; }
grep -q "already the newest version" "$work/apt-newer.log" && { cat "$work/apt-newer.log"; echo "FAIL: apt-get kept the old package"; exit 1; }
[ "$(dpkg-query -W -f '${Version}' velmo)" = "$(dpkg-deb -f "$newer" Version)" ] ||
  { echo "FAIL: the installed version is not the newer package's"; exit 1; }
dpkg-deb -x "$newer" "$work/newer"
for file in "${fb#/}/UDF/velmo_udf.so" "${fb#/}/plugins/udr/libvelmo_udr.so" usr/share/velmo/docs/tour.sql usr/share/velmo/sql/velmo.sql; do
  cmp -s "$work/newer/$file" "/$file" || { echo "FAIL: /$file was not replaced by the newer package"; exit 1; }
done

# 2a. Back to the older package: apt-get refuses it without --allow-downgrades.
apt-get install -y "$older" > "$work/apt-down.log" 2>&1 && { cat "$work/apt-down.log"; echo "FAIL: apt-get downgraded without being asked"; exit 1; }
apt-get install -y --allow-downgrades "$older" > "$work/apt-down.log" 2>&1 || { cat "$work/apt-down.log"; exit 1; }
[ "$(dpkg-query -W -f '${Version}' velmo)" = "$(dpkg-deb -f "$older" Version)" ] ||
  { echo "FAIL: --allow-downgrades did not install the older package"; exit 1; }
apt-get install -y "$newer" > "$work/apt-newer.log" 2>&1 || { cat "$work/apt-newer.log"; exit 1; }

# 2b. Without a package: cmake --install puts the scripts under the prefix
# (/usr gives the package's folder, none /usr/local), the library into the
# engine's folders whatever the prefix. Staged, so nothing lands on the machine.
for prefix in /usr /usr/local; do
  stage=$work/stage$prefix
  if [ "$prefix" = /usr ]; then
    DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/cmake-install.log" 2>&1
  else
    DESTDIR=$stage cmake --install "$build" > "$work/cmake-install.log" 2>&1
  fi || { cat "$work/cmake-install.log"; exit 1; }
  for file in "$prefix/share/velmo/sql/velmo.sql" "$prefix/share/velmo/docs/reference.md" "$fb/UDF/velmo_udf.so" "$fb/plugins/udr/libvelmo_udr.so"; do
    [ -f "$stage$file" ] || { echo "FAIL: cmake --install (prefix $prefix) did not put $file"; exit 1; }
  done
done

# 3. The restart, then a database declared before: the upgrade script and the package script again.
start_server
db="127.0.0.1/$port:$work/data/upgraded.fdb"
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
client -i /usr/share/velmo/sql/velmo.sql "$db"
client -i /usr/share/velmo/sql/velmo_udr.sql "$db"
stop_server
start_server
client -i /usr/share/velmo/sql/velmo_upgrade.sql "$db" > "$work/upgrade.out" 2>&1 || { cat "$work/upgrade.out"; echo "FAIL: velmo_upgrade.sql failed on a declared database"; exit 1; }
client -i /usr/share/velmo/sql/velmo_udr.sql "$db" > "$work/udr.out" 2>&1 || { cat "$work/udr.out"; echo "FAIL: velmo_udr.sql failed the second time"; exit 1; }
declared=$(ask "$db" "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$module_name = 'velmo_udf';")
expected=$(grep -c '^DECLARE EXTERNAL FUNCTION' /usr/share/velmo/sql/velmo.sql)
[ "$declared" = "$expected" ] || { echo "FAIL: $declared functions after the upgrade, not $expected"; exit 1; }
got=$(ask "$db" "SELECT version() || VELMO.VERSION() FROM rdb\$database;")
[ "$got" = "velmo20090128avelmo20090128a" ] || { echo "FAIL: after the upgrade the versions are '$got'"; exit 1; }
stop_server
echo "ok: $(dpkg-deb -f "$newer" Version) replaced $(dpkg-deb -f "$older" Version); the declared database took the upgrade script and the package script again"
