#!/bin/bash
# The upgrade and drop scripts on a database declared by an older velmo, with
# both editions and objects of a DBA's own on the UDFs only, on the package
# only and on both: a moved entry point is followed, changed arguments are
# redeclared unless a view uses the UDF (then reported and kept; what uses
# only the package function of the same name does not count), a missing
# function is declared, a function velmo no longer has is reported and left,
# a function an older velmo declared under a name a newer engine took (quarter)
# is kept beside its new name, and the drop scripts report what they cannot
# remove, each counting only its own edition's users.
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
# Latin-1 text, quarter under its own name, and a function this velmo does
# not have.
awk 'BEGIN { RS = ""; ORS = "\n\n" } !/DECLARE EXTERNAL FUNCTION rtrim\n/' "$sql/velmo.sql" |
  sed -e "s/ENTRY_POINT 'addday' MODULE_NAME 'velmo_udf'/ENTRY_POINT 'addday' MODULE_NAME 'velmo_udf.so'/" \
      -e 's/^DECLARE EXTERNAL FUNCTION vm_quarter$/DECLARE EXTERNAL FUNCTION quarter/' |
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /DECLARE EXTERNAL FUNCTION rupper\n/ { gsub(/WIN1251/, "ISO8859_1") } 1' \
  > "$scratch/older.sql"
grep -A2 'FUNCTION rupper$' "$scratch/older.sql" | grep -q ISO8859_1 || fail "no older rupper to upgrade"
grep -q 'FUNCTION quarter$' "$scratch/older.sql" || fail "no older quarter to keep"
run -i "$scratch/older.sql" > /dev/null
run -i "$sql/velmo_udr.sql" > /dev/null
run > /dev/null <<'SQL'
DROP EXTERNAL FUNCTION padleft;
DECLARE EXTERNAL FUNCTION padleft INTEGER NULL, CSTRING(10) NULL, INTEGER NULL
  RETURNS CSTRING(100) FREE_IT ENTRY_POINT 'padleft' MODULE_NAME 'velmo_udf';
DROP EXTERNAL FUNCTION ltrim;
DECLARE EXTERNAL FUNCTION ltrim CSTRING(100) NULL
  RETURNS CSTRING(100) FREE_IT ENTRY_POINT 'ltrim' MODULE_NAME 'velmo_udf';
DECLARE EXTERNAL FUNCTION oldfunction RETURNS CSTRING(32) FREE_IT ENTRY_POINT 'version' MODULE_NAME 'velmo_udf';
-- On the UDFs only: views, a procedure and a trigger.
CREATE VIEW tomorrow (d) AS SELECT addday(TIMESTAMP '2009-12-31 10:00:00', 1) FROM rdb$database;
CREATE VIEW padded (p) AS SELECT padleft(7, '0', 3) FROM rdb$database;
-- Quoted, as a 5.0 engine takes the old name (a view made in 3.0 with the
-- unquoted call is the same view).
CREATE VIEW quarterly (q) AS SELECT "QUARTER"(TIMESTAMP '2009-10-01 00:00:00') FROM rdb$database;
CREATE TABLE stamps (t TIMESTAMP, d INTEGER);
SET TERM ^ ;
CREATE PROCEDURE p_days (a TIMESTAMP, b TIMESTAMP) RETURNS (n INTEGER) AS BEGIN n = daysbetween(a, b); SUSPEND; END^
CREATE TRIGGER stamps_day FOR stamps BEFORE INSERT AS BEGIN new.d = dayofmonth(new.t); END^
SET TERM ; ^
-- On the package only: a view, a procedure and a trigger.
CREATE VIEW rupv (r) AS SELECT VELMO.RUPPER('abc') FROM rdb$database;
CREATE TABLE names (s VARCHAR(10));
SET TERM ^ ;
CREATE PROCEDURE trimmed (s VARCHAR(100)) RETURNS (r VARCHAR(100)) AS BEGIN r = VELMO.LTRIM(s); SUSPEND; END^
CREATE TRIGGER names_upper FOR names BEFORE INSERT AS BEGIN new.s = VELMO.RUPPER(new.s); END^
-- On both: padleft through two views, lrtrim in one procedure.
CREATE PROCEDURE both_trims (s VARCHAR(100)) RETURNS (r VARCHAR(200)) AS BEGIN r = lrtrim(s) || VELMO.LRTRIM(s); SUSPEND; END^
SET TERM ; ^
CREATE VIEW padded_too (p) AS SELECT VELMO.PADLEFT('7', '0', 3) FROM rdb$database;
COMMIT;
SQL

report=$(run -i "$sql/velmo_upgrade.sql")
want_lines=("declared RTRIM" "declared VM_QUARTER" "redeclared LTRIM with its new arguments"
            "redeclared RUPPER with its new arguments"
            "NOT UPGRADED: PADLEFT has new arguments, but PADDED uses it; change or drop PADDED, then run this script again"
            "kept QUARTER beside VM_QUARTER: from Firebird 5.0 on, QUARTER(...) does not parse; call VM_QUARTER there, or \"QUARTER\"(...)"
            "left as it is, no longer part of velmo: OLDFUNCTION")
for want in "${want_lines[@]}"; do
  grep -qF "$want" <<< "$report" || fail "the upgrade did not report '$want'; it said: $report"
done
[ "$(grep -c . <<< "$report")" = ${#want_lines[@]} ] || fail "the upgrade reported more than expected: $report"
[ "$(value "SELECT TRIM(rdb\$module_name) FROM rdb\$functions WHERE rdb\$function_name = 'ADDDAY' AND rdb\$package_name IS NULL;")" = velmo_udf ] ||
  fail "addday's module name was not brought up to date"
[ "$(value 'SELECT d FROM tomorrow;')" = "2010-01-01 10:00:00.0000" ] || fail "the view on addday does not answer after the upgrade"
[ "$(value "SELECT rtrim('a  ') || '|' FROM rdb\$database;")" = "a|" ] || fail "rtrim was not declared"
[ "$(value "SELECT CHAR_LENGTH(ltrim(LPAD('', 5000, ' ') || 'x')) FROM rdb\$database;")" = 1 ] ||
  fail "ltrim does not take its current argument length"
[ "$(value 'SELECT COUNT(*) FROM padded;')" = 1 ] || fail "the view on the kept padleft was lost"
[ "$(value "SELECT CAST(rupper(_WIN1251 x'EFF0E8E2E5F2') AS VARCHAR(6) CHARACTER SET OCTETS) FROM rdb\$database;")" = CFD0C8C2C5D2 ] ||
  fail "rupper does not take Windows-1251 text after the upgrade"
# The old name and its view answer as before; the new name answers alike.
[ "$(value "SELECT q, vm_quarter(TIMESTAMP '2009-10-01 00:00:00'), \"QUARTER\"(TIMESTAMP '2009-05-01 00:00:00') FROM quarterly;")" = "4 4 2" ] ||
  fail "quarter, its view and vm_quarter do not all answer after the upgrade"
# What uses the package is untouched by the UDFs' redeclaration.
[ "$(value "SELECT r || '|' || (SELECT p FROM padded_too) || '|' || (SELECT r FROM trimmed('  x')) FROM rupv;")" = "ABC|007|x" ] ||
  fail "the view, procedure or trigger on the package no longer answers"
[ "$(value "INSERT INTO names VALUES ('abc'); SELECT s FROM names;")" = ABC ] || fail "the trigger on the package no longer answers"

# A second run changes nothing more but still names what it cannot change,
# now with two users of padleft.
value "CREATE VIEW padded_again (p) AS SELECT padleft(8, '0', 3) FROM rdb\$database; COMMIT;" > /dev/null
report=$(run -i "$sql/velmo_upgrade.sql")
[ "$(grep -c . <<< "$report")" = 3 ] || fail "a second upgrade reported: $report"
grep -qF "NOT UPGRADED: PADLEFT has new arguments, but PADDED, PADDED_AGAIN use it; change or drop those, then run this script again" <<< "$report" ||
  fail "the second upgrade did not name both users of padleft: $report"

# The UDF drop script keeps what the UDFs' users need, and only that.
report=$(run -i "$sql/velmo_drop.sql")
want_lines=("NOT DROPPED: ADDDAY is used by TOMORROW" "NOT DROPPED: PADLEFT is used by PADDED, PADDED_AGAIN"
            "NOT DROPPED: QUARTER is used by QUARTERLY" "NOT DROPPED: DAYSBETWEEN is used by P_DAYS"
            "NOT DROPPED: DAYOFMONTH is used by STAMPS_DAY" "NOT DROPPED: LRTRIM is used by BOTH_TRIMS")
for want in "${want_lines[@]}"; do
  grep -qF "$want" <<< "$report" || fail "the drop script did not report '$want'; it said: $report"
done
[ "$(grep -c . <<< "$report")" = ${#want_lines[@]} ] || fail "the drop script reported: $report"
[ "$(value "SELECT TRIM(rdb\$function_name) FROM rdb\$functions WHERE rdb\$package_name IS NULL AND rdb\$module_name STARTING WITH 'velmo_udf' ORDER BY 1;")" = "ADDDAY DAYOFMONTH DAYSBETWEEN LRTRIM OLDFUNCTION PADLEFT QUARTER" ] ||
  fail "the drop script left other functions than those its report names and oldfunction"
run -i "$sql/velmo_drop.sql" > /dev/null || fail "the drop script cannot run twice"

# The package's drop script keeps the package for its own users alone.
report=$(run -i "$sql/velmo_udr_drop.sql")
[ "$(grep -c . <<< "$report")" = 1 ] &&
  grep -qF "NOT DROPPED: the package VELMO is used by BOTH_TRIMS, NAMES_UPPER, PADDED_TOO, RUPV, TRIMMED" <<< "$report" ||
  fail "the package's drop script reported: $report"
value "DROP VIEW rupv; DROP VIEW padded_too; DROP PROCEDURE trimmed; DROP PROCEDURE both_trims; DROP TRIGGER names_upper; COMMIT;" > /dev/null
report=$(run -i "$sql/velmo_udr_drop.sql") && [ -z "$report" ] || fail "the package's drop script said: $report"
[ "$(value "SELECT COUNT(*) FROM rdb\$packages WHERE rdb\$package_name = 'VELMO';")" = 0 ] || fail "the package is left"
[ "$(value "SELECT d FROM tomorrow; SELECT n FROM p_days(TIMESTAMP '2009-01-01 00:00:00', TIMESTAMP '2009-01-31 00:00:00'); INSERT INTO stamps (t) VALUES (TIMESTAMP '2009-03-14 00:00:00'); SELECT d FROM stamps;")" = "2010-01-01 10:00:00.0000 30 14" ] ||
  fail "what uses the UDFs does not answer after the package's drop"
report=$(run -i "$sql/velmo_udr_drop.sql") && [ -z "$report" ] || fail "the package's drop script cannot run twice: $report"
[ $status = 0 ] && echo "ok: upgrade and drop scripts"
exit $status
