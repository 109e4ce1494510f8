#!/bin/bash
# The i386 Debian package against the 32-bit engine: builds it, checks its
# architecture and dependencies, unpacks it over a copy of the unpacked i386
# Firebird packages (the machine's own server is the amd64 one, so nothing is
# installed into live folders), and declares both editions from the packaged
# scripts with the 32-bit isql-fb, each loaded from the packaged folders.
set -euo pipefail
build=${VELMO_BUILD_DIR:?}
fbroot=${VELMO_I386_FBROOT:?}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/velmo_*_i386.deb)
arch=$(dpkg-deb -f "$deb" Architecture)
depends=$(dpkg-deb -f "$deb" Depends)
[ "$arch" = i386 ] || { echo "FAIL: $deb is for $arch"; exit 1; }
case "$depends" in *firebird3.0-server-core*libfbclient2*libib-util*) ;; *) echo "FAIL: Depends: $depends"; exit 1;; esac

work=$(mktemp -d "${VELMO_SCRATCH_DIR:?}/package_i386.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -a "$fbroot/usr" "$work/"
dpkg-deb -x "$deb" "$work"
fb=$work/usr/lib/i386-linux-gnu/firebird/3.0
for f in "$fb/UDF/velmo_udf.so" "$fb/plugins/udr/libvelmo_udr.so" "$work/usr/share/velmo/sql/velmo.sql"; do
  [ -f "$f" ] || { echo "FAIL: the package holds no $f"; exit 1; }
done
file -L "$fb/UDF/velmo_udf.so" | grep -q 'ELF 32-bit.*Intel 80386' || { echo "FAIL: velmo_udf.so is no i386 library"; exit 1; }

bash "$source_dir/scripts/fbenv.sh" "$work/env" "$fb/UDF" "$fb/plugins/udr" "$fb"
export FIREBIRD=$work/env FIREBIRD_LOCK=$work/lock LD_LIBRARY_PATH=$work/usr/lib/i386-linux-gnu
mkdir -p "$FIREBIRD_LOCK"
isql=$work/usr/bin/isql-fb
db=$work/package.fdb
echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET ISO8859_1;" | "$isql" -q -b
for script in velmo.sql velmo_udr.sql; do
  out=$("$isql" -q -b -user SYSDBA -i "$work/usr/share/velmo/sql/$script" "$db" 2>&1) || { echo "FAIL: $script: $out"; exit 1; }
done
answer=$(echo "SELECT version() || '|' || VELMO.VERSION() || '|' || zahlrunden(2.675, 2) FROM rdb\$database;" |
  "$isql" -q -b -user SYSDBA "$db" 2>&1 | tr -d ' \n')
expected="velmo20090128a|velmo20090128a|"
case "$answer" in *"$expected"2.68*) ;; *) echo "FAIL: the packaged library answered: $answer"; exit 1;; esac
echo "package_i386: $(basename "$deb") ($depends) loads in the 32-bit engine in both editions"
