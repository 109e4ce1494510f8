#!/bin/bash
# A Firebird 3.0 database with velmo in both editions and objects of its own
# on them (tests/server/fixtures), backed up with 3.0's gbak and restored with
# gbak on Firebird SERIES (4.0 or 5.0), embedded in a private root in the
# official layout with velmo installed: every object answers as before, after
# the README's scripts for a restored database, and after the move to the UDR
# engine with UdfAccess = None (also when the restore ran without UDFs). Firebird's udf_replace.sql gives other answers
# on a velmo database; velmo_udf_replace_repair.sql brings them back.
#   restore_from_3.sh SERIES
set -euo pipefail
series=${1:?usage: restore_from_3.sh 4.0|5.0}
work=$(mktemp -d /tmp/velmo-restore.XXXXXX)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
source "$(dirname "$0")/engine_root.sh"
sql=$repo/sql
fixtures=$repo/tests/server/fixtures
status=0
fail() { echo "FAIL ($series): $*"; status=1; }
run() { local root=$1 db=$2; shift 2; embedded "$root" isql -q -b -ch UTF8 -user SYSDBA "$@" "$db" 2>&1; }
answers() { run "$1" "$2" -i "$fixtures/velmo_users_check.sql"; }

# On 3.0: both editions, the objects, their answers, the backup.
engine_root 3.0 "$work/root3"
old=$work/old.fdb
echo "CREATE DATABASE '$old' DEFAULT CHARACTER SET UTF8;" | embedded "$work/root3" isql -q -b -user SYSDBA
for script in "$sql/velmo.sql" "$sql/velmo_udr.sql" "$fixtures/velmo_users.sql"; do
  out=$(run "$work/root3" "$old" -i "$script") || { echo "FAIL: $script on 3.0: $out"; exit 1; }
done
before=$(answers "$work/root3" "$old")
grep -q 'Februar' <<< "$before" || { echo "FAIL: the objects did not answer on 3.0: $before"; exit 1; }
embedded "$work/root3" gbak -b -user SYSDBA "$old" "$work/velmo.fbk"

# On the new engine, UDFs allowed as the README says: the restore, then the
# scripts for a restored database.
engine_root "$series" "$work/root"
root=$work/root
db=$work/restored.fdb
out=$(embedded "$root" gbak -c -user SYSDBA "$work/velmo.fbk" "$db" 2>&1) || { echo "FAIL: the restore on $series: $out"; exit 1; }
[ "$(answers "$root" "$db")" = "$before" ] ||
  fail "the restored objects answer otherwise: $(diff <(echo "$before") <(answers "$root" "$db") | head -20)"
report=$(run "$root" "$db" -i "$root/velmo/sql/velmo_upgrade.sql") || fail "velmo_upgrade.sql on the restored database: $report"
[ -z "$(grep -v '^ *$' <<< "$report")" ] || fail "velmo_upgrade.sql found something to change after the restore: $report"
out=$(run "$root" "$db" -i "$root/velmo/sql/velmo_udr.sql") || fail "velmo_udr.sql on the restored database: $out"
[ "$(answers "$root" "$db")" = "$before" ] || fail "the objects answer otherwise after the scripts"
cp "$db" "$work/replaced.fdb"

# The move to the UDR engine; then no UDFs at all.
report=$(run "$root" "$db" -i "$root/velmo/sql/velmo_udf_to_udr.sql")
grep -q 'UDFs of velmo_udf: 0' <<< "$report" || fail "the move left UDFs: $report"
udf_access "$root/firebird.conf" None
[ "$(answers "$root" "$db")" = "$before" ] ||
  fail "the moved objects answer otherwise with UdfAccess = None: $(diff <(echo "$before") <(answers "$root" "$db") | head -20)"

# The restore without UDFs ever allowed: gbak warns for each UDF and
# completes; moved at once, the objects answer as before.
unmoved=$work/without_udfs.fdb
out=$(embedded "$root" gbak -c -user SYSDBA "$work/velmo.fbk" "$unmoved" 2>&1) || fail "the restore with UdfAccess = None failed: $out"
grep -qF "function ADDDAY is not defined" <<< "$out" || fail "the restore with UdfAccess = None did not warn: $out"
report=$(run "$root" "$unmoved" -i "$root/velmo/sql/velmo_udf_to_udr.sql")
grep -q 'UDFs of velmo_udf: 0' <<< "$report" || fail "the move after a restore without UDFs left UDFs: $report"
[ "$(answers "$root" "$unmoved")" = "$before" ] || fail "the objects restored without UDFs and moved answer otherwise"

# Firebird's udf_replace.sql on a velmo database (UDFs allowed again): other
# answers, silently; the repair gives velmo's back. On the moved database it
# finds no UDF to alter.
udf_access "$root/firebird.conf" "$VELMO_UDF_ACCESS_ON"
archive=$(ls "$(firebird_sources)"/firebird-"$series".*.tar.xz 2> /dev/null | sort -V | tail -n 1 || true)
replace_sql=$root/misc/upgrade/v4.0/udf_replace.sql
if [ ! -f "$replace_sql" ] && [ -n "$archive" ]; then
  replace_sql=$work/udf_replace.sql
  tar xJf "$archive" -O --wildcards '*/src/misc/upgrade/v4.0/udf_replace.sql' > "$replace_sql"
fi
if [ -s "$replace_sql" ]; then
  run "$root" "$work/replaced.fdb" -i "$replace_sql" > /dev/null || fail "udf_replace.sql failed"
  harmed=$(answers "$root" "$work/replaced.fdb") || true  # a view may not even compile any more
  [ "$harmed" != "$before" ] || fail "udf_replace.sql changed no answer of velmo's functions"
  report=$(run "$root" "$work/replaced.fdb" -i "$root/velmo/sql/velmo_udf_replace_repair.sql")
  [ "$(grep -c '^REPORT *repaired ' <<< "$report")" = 14 ] || fail "the repair reported: $report"
  [ "$(answers "$root" "$work/replaced.fdb")" = "$before" ] ||
    fail "the repaired objects answer otherwise: $(diff <(echo "$before") <(answers "$root" "$work/replaced.fdb") | head -20)"
  run "$root" "$db" -i "$replace_sql" > /dev/null || fail "udf_replace.sql failed on the moved database"
  [ "$(answers "$root" "$db")" = "$before" ] || fail "udf_replace.sql changed the answers of the moved functions"
else
  fail "no udf_replace.sql: neither $root/misc/upgrade/v4.0 nor a firebird-$series archive (VELMO_FIREBIRD_SOURCES)"
fi
[ $status = 0 ] && echo "ok ($series): the 3.0 database restored, moved to the UDR engine and repaired after udf_replace.sql answered as before"
exit $status
