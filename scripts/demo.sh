#!/bin/bash
# The demo command: installs what is missing, builds velmo, creates an
# embedded demo database with every function declared, runs the tour
# (one query per family) and, on a terminal, opens isql-fb on that database.
# Usage: scripts/demo.sh [--no-shell]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target velmo_udf sql_scripts fbenv

export FIREBIRD=$root/build/fbenv
mkdir -p demo
db=$root/demo/velmo_demo.fdb
rm -f "$db"
echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;" | isql-fb -q -b
isql-fb -q -b -user SYSDBA -i build/sql/velmo.sql "$db"

echo
echo "velmo is declared in $db:"
isql-fb -q -b -ch UTF8 -user SYSDBA "$db" <<'SQL'
SELECT COUNT(*) AS functions_declared FROM rdb$functions WHERE rdb$module_name = 'velmo_udf';
SQL
echo "A short tour, one question per family (docs/tour.sql):"
isql-fb -q -b -ch UTF8 -user SYSDBA -i docs/tour.sql "$db"

if [ "${1:-}" != "--no-shell" ] && [ -t 0 ] && [ -t 1 ]; then
  echo
  echo "Opening isql-fb on the demo database (embedded engine). Try: SELECT version() FROM rdb\$database;"
  echo "Leave with: QUIT;"
  exec isql-fb -ch UTF8 -user SYSDBA "$db"
else
  echo
  echo "To try any function:  FIREBIRD=$FIREBIRD isql-fb -ch UTF8 -user SYSDBA $db"
fi
