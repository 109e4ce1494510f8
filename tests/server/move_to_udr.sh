#!/bin/bash
# The in-place move of velmo's UDFs to the UDR engine and back, embedded in
# Firebird SERIES (3.0, 4.0 or 5.0): a database with both editions, the
# optional plain names and objects of its own on them (tests/server/fixtures)
# answers the same after velmo_udf_to_udr.sql with UdfAccess = None, after
# velmo_upgrade.sql, and after velmo_udr_to_udf.sql, which names the
# functions it cannot turn back; velmo_drop.sql then keeps only those in use. A function declared otherwise, and one of
# another library under a velmo name, are left as they are; grants stay.
#   move_to_udr.sh SERIES
set -euo pipefail
series=${1:?usage: move_to_udr.sh 3.0|4.0|5.0}
work=$(mktemp -d /tmp/velmo-move.XXXXXX)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
source "$(dirname "$0")/engine_root.sh"
engine_root "$series" "$work/root"
root=$work/root
sql=$repo/sql
fixtures=$repo/tests/server/fixtures
db=$work/moved.fdb
status=0
fail() { echo "FAIL ($series): $*"; status=1; }
run() { embedded "$root" isql -q -b -ch UTF8 -user "${user:-SYSDBA}" "$@" "$db" 2>&1; }
value() { printf 'SET HEADING OFF;\n%s\n' "$1" | run | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
answers() { run -i "$fixtures/velmo_users_check.sql"; }
summary() { grep -o 'velmo functions in the UDR engine: .*' <<< "$1" | tr -s ' '; }

echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | embedded "$root" isql -q -b -user SYSDBA
for script in velmo.sql velmo_udr.sql velmo_plain_names.sql; do run -i "$sql/$script" > /dev/null; done
run -i "$fixtures/velmo_users.sql" > /dev/null || { run -i "$fixtures/velmo_users.sql"; exit 1; }
# PROPERCASE and AGEINMONTHS as an older velmo declared them; YEARSBETWEEN
# of another library.
out=$(run <<'SQL'
DROP EXTERNAL FUNCTION propercase;
DECLARE EXTERNAL FUNCTION propercase CSTRING(100) NULL RETURNS CSTRING(100) FREE_IT
  ENTRY_POINT 'propercase' MODULE_NAME 'velmo_udf';
ALTER EXTERNAL FUNCTION ageinmonths MODULE_NAME 'velmo_udf.so';
DROP EXTERNAL FUNCTION yearsbetween;
DECLARE EXTERNAL FUNCTION yearsbetween TIMESTAMP NULL, TIMESTAMP NULL RETURNS INTEGER BY VALUE
  ENTRY_POINT 'yearsbetween' MODULE_NAME 'other_udf';
GRANT EXECUTE ON FUNCTION rupper TO USER velmo_reader;
GRANT EXECUTE ON FUNCTION addday TO USER velmo_reader;
GRANT SELECT ON people_udf TO USER velmo_reader;
COMMIT;
SQL
) || { echo "FAIL ($series): the older declarations: $out"; exit 1; }
functions=$(grep -c '^DECLARE EXTERNAL FUNCTION' "$sql/velmo.sql" "$sql/velmo_plain_names.sql" | awk -F: '{ n += $2 } END { print n }')
before=$(answers)
grep -q 'Februar' <<< "$before" || fail "the objects did not answer before the move: $before"
cyrillic="SELECT CAST(rupper(_WIN1251 x'EFF0E8E2E5F2') AS VARCHAR(6) CHARACTER SET OCTETS) FROM rdb\$database;"
reader_query="SELECT addday(TIMESTAMP '2009-02-28 00:00:00', 1), COUNT(*) FROM people_udf;"
reader_before=$(user=VELMO_READER value "$reader_query")

report=$(run -i "$sql/velmo_udf_to_udr.sql")
want="velmo functions in the UDR engine: $((functions - 3)), UDFs of velmo_udf: 2"
[ "$(summary "$report")" = "$want" ] || fail "the move reported '$(summary "$report")', not '$want': $report"
for name in PROPERCASE AGEINMONTHS; do
  grep -qF "NOT MOVED: $name is declared otherwise than this velmo declares it" <<< "$report" ||
    fail "the move did not name the older $name: $report"
done
[ "$(grep -c 'NOT MOVED' <<< "$report")" = 2 ] || fail "the move named more than PROPERCASE and AGEINMONTHS: $report"
[ "$(value "SELECT TRIM(rdb\$module_name) || rdb\$legacy_flag FROM rdb\$functions WHERE rdb\$function_name = 'YEARSBETWEEN' AND rdb\$package_name IS NULL;")" = other_udf1 ] ||
  fail "the move changed another library's YEARSBETWEEN"

# Without UDFs at all, every object answers as before; so do the grants.
udf_access "$root/firebird.conf" None
[ "$(answers)" = "$before" ] || fail "the objects answer otherwise after the move, UdfAccess = None: $(diff <(echo "$before") <(answers) | head -20)"
[ "$(value "$cyrillic")" = CFD0C8C2C5D2 ] || fail "the moved rupper does not take Windows-1251 text"
[ "$(value "SELECT \"UPPER\"('abc') || VELMO.PROPERCASE('velmo') FROM rdb\$database;")" = ABCVelmo ] ||
  fail "a plain-named function was not moved"
[ "$(user=VELMO_READER value "$reader_query")" = "$reader_before" ] || fail "the reader's grants were lost in the move"
[ "$(value "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$function_name = 'PROPERCASE' AND rdb\$package_name IS NULL AND rdb\$legacy_flag = 1;")" = 1 ] ||
  fail "the older PROPERCASE was not left as it is"

# The upgrade keeps the moved functions in the UDR engine; a second move changes nothing.
report=$(run -i "$sql/velmo_upgrade.sql") || fail "the upgrade failed on the moved database: $report"
grep -qF "NOT UPGRADED: YEARSBETWEEN is not velmo's (other_udf); left as it is" <<< "$report" ||
  fail "the upgrade did not leave another library's YEARSBETWEEN: $report"
report=$(run -i "$sql/velmo_udf_to_udr.sql")
[ "$(summary "$report")" = "velmo functions in the UDR engine: $((functions - 1)), UDFs of velmo_udf: 0" ] ||
  fail "after the upgrade (PROPERCASE redeclared, AGEINMONTHS's module) the move reported: $report"
[ "$(answers)" = "$before" ] || fail "the objects answer otherwise after the upgrade of the moved database"

# Back to UDFs: what nothing uses, with its grants; the rest is named and stays.
udf_access "$root/firebird.conf" "$VELMO_UDF_ACCESS_ON"
report=$(run -i "$sql/velmo_udr_to_udf.sql")
for name in ADDDAY LTRIM VM_UPPER VM_LEFT VERSION STRBLOB; do
  grep -qE "NOT MOVED BACK: $name is used by " <<< "$report" || fail "the way back did not name $name: $report"
done
[ "$(value "SELECT rdb\$legacy_flag || TRIM(rdb\$module_name) FROM rdb\$functions WHERE rdb\$function_name = 'RUPPER' AND rdb\$package_name IS NULL;")" = 1velmo_udf ] ||
  fail "rupper, used by nothing, is no UDF again"
[ "$(user=VELMO_READER value "$cyrillic")" = CFD0C8C2C5D2 ] || fail "the grant on rupper did not come back with the UDF"
[ "$(answers)" = "$before" ] || fail "the objects answer otherwise after the way back"
moved_back=$(summary "$report")
[ "$(summary "$(run -i "$sql/velmo_udr_to_udf.sql")")" = "$moved_back" ] || fail "a second way back changed more"
# The drop script drops moved functions too, but those in use.
report=$(run -i "$sql/velmo_drop.sql")
grep -qF "NOT DROPPED: ADDDAY is used by PEOPLE_UDF" <<< "$report" || fail "the drop script did not keep the moved ADDDAY: $report"
[ "$(value "SELECT COUNT(*) FROM rdb\$functions WHERE rdb\$function_name IN ('RUPPER', 'AGEINYEARS') AND rdb\$package_name IS NULL;")" = 0 ] ||
  fail "the drop script left functions nothing uses"
[ $status = 0 ] && echo "ok ($series): $functions functions moved to the UDR engine and back; the objects answered the same"
exit $status
