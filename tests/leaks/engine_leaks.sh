#!/bin/bash
# The engine under LeakSanitizer through isql-fb: the embedded engine declares
# every function and calls each catalogue row and each UTF-8 twin
# (engine_calls), under the leak check of leak_checked.sh.
#   engine_leaks.sh ENGINE_CALLS_PROGRAM KEEP_LOADED_LIBRARY
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=${VELMO_SCRATCH_DIR:?}/engine_leaks
rm -rf "$scratch"
mkdir -p "$scratch/tmp"
{
  echo "CREATE DATABASE '$scratch/leaks.fdb' USER 'SYSDBA' DEFAULT CHARACTER SET ISO8859_1;"
  echo "INPUT '${VELMO_SQL_DIR:?}/velmo.sql';"
  echo "COMMIT;"
  "$1"
  # The UTF-8 twins in a UTF8 database of their own, over a UTF8 connection.
  echo "COMMIT;"
  echo "SET NAMES UTF8;"
  echo "CREATE DATABASE '$scratch/leaks_twins.fdb' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;"
  echo "INPUT '${VELMO_SQL_DIR:?}/velmo_u.sql';"
  echo "COMMIT;"
  "$1" --twins
} > "$scratch/calls.sql"
calls=$(grep -c '^SELECT' "$scratch/calls.sql")
echo "engine leaks: $calls queries"
TMP=$scratch/tmp TEMP=$scratch/tmp bash "$here/leak_checked.sh" "$2" isql \
  bash -c 'isql-fb -q -i "$0" > "$1" 2>&1; true' "$scratch/calls.sql" "$scratch/isql.out" || exit 1
if ! grep -q "velmo 20090128a" "$scratch/isql.out"; then
  echo "engine leaks: the calls did not run"; head -20 "$scratch/isql.out"; exit 1
fi
if ! grep -q "Hétfő" "$scratch/isql.out"; then
  echo "engine leaks: the twins' calls did not run"; grep -m 5 -i "fail\|error" "$scratch/isql.out"; exit 1
fi
