#!/bin/bash
# velmo_sql's --udr-capacity: every capacity from 1 to 32765 bytes is a
# package script, 32765 the full package as committed and 8191 the short one;
# anything else is refused with status 2 and no file.
# Usage: velmo_sql_arguments.sh VELMO_SQL COMMITTED_SQL_DIR
set -uo pipefail
tool=$1
committed=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/velmo_sql_arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for accepted in 1 8191 32765; do
  if ! "$tool" --udr-capacity "$accepted" "$work/$accepted.sql" 2> "$work/err"; then
    fail "--udr-capacity $accepted refused: $(cat "$work/err")"
  elif ! grep -q "VARCHAR($accepted)" "$work/$accepted.sql"; then
    fail "--udr-capacity $accepted wrote no VARCHAR($accepted)"
  fi
done
for pair in "32765 velmo_udr.sql" "8191 velmo_udr_short.sql"; do
  set -- $pair
  cmp -s "$work/$1.sql" "$committed/$2" || fail "--udr-capacity $1 differs from the committed sql/$2"
done

for refused in 0 32766 -1 +12 ' 12' 8191x 65536 99999999999999999999 ''; do
  "$tool" --udr-capacity "$refused" "$work/refused.sql" 2> "$work/err"
  status=$?
  [ "$status" = 2 ] || fail "--udr-capacity '$refused' gave status $status, not 2"
  grep -qx "the capacity is a number of bytes from 1 to 32765" "$work/err" ||
    fail "--udr-capacity '$refused' said '$(cat "$work/err")'"
  [ ! -e "$work/refused.sql" ] || fail "--udr-capacity '$refused' wrote a file"
  rm -f "$work/refused.sql"
done

[ "$failures" = 0 ] && echo "velmo_sql --udr-capacity: accepted and refused as it should"
exit $((failures > 0))
