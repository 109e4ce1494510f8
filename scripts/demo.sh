#!/bin/bash
# The demo command: installs what is missing, builds velmo, creates an
# embedded demo database with every function declared in both editions (the
# UDF library and the UDR package VELMO), runs the tour (one query per family)
# and a few calls through both editions, and, on a terminal, opens isql-fb on
# that database.
# Usage: scripts/demo.sh [--no-shell] [--built BUILD_DIR]
# --built uses a finished build (the test suite's) and puts the database in
# its scratch folder, without installing or building anything; there the
# engine is the one FIREBIRD names (another engine's private root, with its
# isql-fb first on the PATH) and VELMO_SCRATCH_DIR the scratch folder, if set.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
shell=yes
built=
while [ $# -gt 0 ]; do
  case "$1" in
    --no-shell) shell=no ;;
    --built) built=$2; shift ;;
    *) echo "usage: $0 [--no-shell] [--built BUILD_DIR]" >&2; exit 2 ;;
  esac
  shift
done
if [ -n "$built" ]; then
  build=$(cd "$built" && pwd)
  demo_dir=${VELMO_SCRATCH_DIR:-$build/scratch}/demo
  export FIREBIRD=${FIREBIRD:-$build/fbenv}
else
  bash scripts/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build -j "$(nproc)" --target velmo_udf velmo_udr sql_scripts fbenv
  build=$root/build
  demo_dir=$root/demo
  export FIREBIRD=$build/fbenv
fi

mkdir -p "$demo_dir"
db=$demo_dir/velmo_demo.fdb
rm -f "$db"
echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;" | isql-fb -q -b
isql-fb -q -b -user SYSDBA -i "$build/sql/velmo.sql" "$db"
isql-fb -q -b -user SYSDBA -i "$build/sql/velmo_udr.sql" "$db"
# The UTF-8 twins of both editions.
isql-fb -q -b -user SYSDBA -i "$build/sql/velmo_u.sql" "$db"
isql-fb -q -b -user SYSDBA -i "$build/sql/velmo_udr_u.sql" "$db"

echo
echo "velmo is declared in $db:"
isql-fb -q -b -ch UTF8 -user SYSDBA "$db" <<'SQL'
SELECT COUNT(*) AS udf_functions_declared FROM rdb$functions
  WHERE rdb$module_name = 'velmo_udf' AND rdb$function_name NOT STARTING WITH 'U_';
SELECT COUNT(*) AS functions_in_package_velmo FROM rdb$functions WHERE rdb$package_name = 'VELMO';
SELECT COUNT(*) AS utf8_twins_declared FROM rdb$functions
  WHERE rdb$module_name = 'velmo_udf' AND rdb$function_name STARTING WITH 'U_';
SELECT COUNT(*) AS functions_in_package_velmo_u FROM rdb$functions WHERE rdb$package_name = 'VELMO_U';
SQL
echo "A short tour, one question per family (docs/tour.sql):"
isql-fb -q -b -ch UTF8 -user SYSDBA -i docs/tour.sql "$db"
echo
echo "The same functions through both editions: the UDF library and the UDR package VELMO"
isql-fb -q -b -ch UTF8 -user SYSDBA "$db" <<'SQL'
SET LIST ON;
SELECT addmonth(TIMESTAMP '2009-01-31 10:00:00', 1) AS udf_addmonth,
       VELMO.ADDMONTH(TIMESTAMP '2009-01-31 10:00:00', 1) AS udr_addmonth,
       cmonthlonglang(TIMESTAMP '2009-03-01 00:00:00', 'de') AS udf_cmonthlonglang,
       VELMO.CMONTHLONGLANG(TIMESTAMP '2009-03-01 00:00:00', 'de') AS udr_cmonthlonglang,
       vm_left('velmo', 3) AS udf_vm_left,
       VELMO."LEFT"('velmo', 3) AS udr_left,
       vm_week(TIMESTAMP '2010-01-03 12:00:00') AS udf_vm_week,
       VELMO.WEEK(TIMESTAMP '2010-01-03 12:00:00') AS udr_week,
       REVERSE('velmo') AS builtin_reverse,
       VELMO.REVERSE('velmo') AS udr_reverse
FROM rdb$database;
SQL

if [ "$shell" = yes ] && [ -t 0 ] && [ -t 1 ]; then
  echo
  echo "Opening isql-fb on the demo database (embedded engine). Try: SELECT version() FROM rdb\$database;"
  echo "Leave with: QUIT;"
  exec isql-fb -ch UTF8 -user SYSDBA "$db"
else
  echo
  echo "To try any function:  FIREBIRD=$FIREBIRD isql-fb -ch UTF8 -user SYSDBA $db"
fi
