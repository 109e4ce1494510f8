#!/bin/bash
# The upgrade and drop scripts on a database declared by an older velmo: a
# moved entry point is followed, changed arguments are redeclared unless a
# view uses the function (then reported and kept), a missing function is
# declared, a function velmo no longer has is reported and left, and the
# drop script reports what it cannot remove.
set -euo pipefail
scratch=${VELMO_SCRATCH_DIR:?}/upgrade_scripts
mkdir -p "$scratch"
sql=${VELMO_SQL_DIR:?}
db=$scratch/older.fdb
rm -f "$db"
status=0
fail() { echo "FAIL: $*"; status=1; }
run() { isql-fb -q -b -user SYSDBA "$@" "$db" 2>&1; }
value() { printf 'SET HEADING OFF;\n%s\n' "$1" | run | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

echo "CREATE DATABASE '$db' USER 'SYSDBA';" | isql-fb -q -b > /dev/null
# The older declarations: everything but rtrim, addday under another module
# name of the same file, padleft and ltrim with other arguments, rupper with
# Latin-1 text, and a function this velmo does not have.
awk 'BEGIN { RS = ""; ORS = "\n\n" } !/DECLARE EXTERNAL FUNCTION rtrim\n/' "$sql/velmo.sql" |
  sed -e "s/ENTRY_POINT 'addday' MODULE_NAME 'velmo_udf'/ENTRY_POINT 'addday' MODULE_NAME 'velmo_udf.so'/" |
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /DECLARE EXTERNAL FUNCTION rupper\n/ { gsub(/WIN1251/, "ISO8859_1") } 1' \
  > "$scratch/older.sql"
grep -A2 'FUNCTION rupper$' "$scratch/older.sql" | grep -q ISO8859_1 || fail "no older rupper to upgrade"
run -i "$scratch/older.sql" > /dev/null
run > /dev/null <<'SQL'
DROP EXTERNAL FUNCTION padleft;
DECLARE EXTERNAL FUNCTION padleft INTEGER NULL, CSTRING(10) NULL, INTEGER NULL
  RETURNS CSTRING(100) FREE_IT ENTRY_POINT 'padleft' MODULE_NAME 'velmo_udf';
DROP EXTERNAL FUNCTION ltrim;
DECLARE EXTERNAL FUNCTION ltrim CSTRING(100) NULL
  RETURNS CSTRING(100) FREE_IT ENTRY_POINT 'ltrim' MODULE_NAME 'velmo_udf';
DECLARE EXTERNAL FUNCTION oldfunction RETURNS CSTRING(32) FREE_IT ENTRY_POINT 'version' MODULE_NAME 'velmo_udf';
CREATE VIEW tomorrow (d) AS SELECT addday(TIMESTAMP '2009-12-31 10:00:00', 1) FROM rdb$database;
CREATE VIEW padded (p) AS SELECT padleft(7, '0', 3) FROM rdb$database;
COMMIT;
SQL

report=$(run -i "$sql/velmo_upgrade.sql")
want_lines=("declared RTRIM" "redeclared LTRIM with its new arguments" "redeclared RUPPER with its new arguments"
            "NOT UPGRADED: PADLEFT has new arguments, but PADDED use it; change or drop those, then run this script again"
            "left as it is, no longer part of velmo: OLDFUNCTION")
for want in "${want_lines[@]}"; do
  grep -qF "$want" <<< "$report" || fail "the upgrade did not report '$want'; it said: $report"
done
[ "$(grep -c . <<< "$report")" = 5 ] || fail "the upgrade reported more than expected: $report"
[ "$(value "SELECT TRIM(rdb\$module_name) FROM rdb\$functions WHERE rdb\$function_name = 'ADDDAY';")" = velmo_udf ] ||
  fail "addday's module name was not brought up to date"
[ "$(value 'SELECT d FROM tomorrow;')" = "2010-01-01 10:00:00.0000" ] || fail "the view on addday does not answer after the upgrade"
[ "$(value "SELECT rtrim('a  ') || '|' FROM rdb\$database;")" = "a|" ] || fail "rtrim was not declared"
[ "$(value "SELECT CHAR_LENGTH(ltrim(LPAD('', 5000, ' ') || 'x')) FROM rdb\$database;")" = 1 ] ||
  fail "ltrim does not take its current argument length"
[ "$(value 'SELECT COUNT(*) FROM padded;')" = 1 ] || fail "the view on the kept padleft was lost"
[ "$(value "SELECT CAST(rupper(_WIN1251 x'EFF0E8E2E5F2') AS VARCHAR(6) CHARACTER SET OCTETS) FROM rdb\$database;")" = CFD0C8C2C5D2 ] ||
  fail "rupper does not take Windows-1251 text after the upgrade"

# A second run changes nothing more but still names what it cannot change.
report=$(run -i "$sql/velmo_upgrade.sql")
[ "$(grep -c . <<< "$report")" = 2 ] || fail "a second upgrade reported: $report"

report=$(run -i "$sql/velmo_drop.sql")
[ "$(grep -c . <<< "$report")" = 2 ] && grep -qF "NOT DROPPED: ADDDAY is used by TOMORROW" <<< "$report" &&
  grep -qF "NOT DROPPED: PADLEFT is used by PADDED" <<< "$report" || fail "the drop script reported: $report"
[ "$(value "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$module_name = 'velmo_udf';")" = 3 ] ||
  fail "the drop script left other functions than addday, padleft and oldfunction"
run -i "$sql/velmo_drop.sql" > /dev/null || fail "the drop script cannot run twice"
[ $status = 0 ] && echo "ok: upgrade and drop scripts"
exit $status
