#!/bin/bash
# The demo command on the test suite's build: the database with both editions
# declared, the tour and the calls through both editions all answer.
set -euo pipefail
build=${1:?build folder}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$(bash "$source_dir/scripts/demo.sh" --no-shell --built "$build" 2>&1) || { echo "$out"; echo "FAIL: the demo failed"; exit 1; }
echo "$out"
declared=$(grep -c '^DECLARE EXTERNAL FUNCTION' "$build/sql/velmo.sql")
# Both counts (UDF functions, package functions) are the catalogue's.
[ "$(grep -cxE " *$declared *" <<< "$out")" = 2 ] || { echo "FAIL: the demo does not report $declared functions twice"; exit 1; }
twins=$(grep -c '^DECLARE EXTERNAL FUNCTION' "$build/sql/velmo_u.sql")
[ "$(grep -cxE " *$twins *" <<< "$out")" = 2 ] || { echo "FAIL: the demo does not report $twins UTF-8 twins twice"; exit 1; }
for want in "velmo 20090128a" "2009-02-28" "... and the moment it was made"; do
  grep -qF -- "$want" <<< "$out" || { echo "FAIL: the demo's output lacks '$want'"; exit 1; }
done
# Each pair of the last query answers alike through both editions.
for pair in ADDMONTH:ADDMONTH CMONTHLONGLANG:CMONTHLONGLANG VM_LEFT:LEFT VM_WEEK:WEEK; do
  udf=$(grep -E "^UDF_${pair%%:*} " <<< "$out" | sed -E "s/^[A-Z_]+ +//")
  udr=$(grep -E "^UDR_${pair##*:} " <<< "$out" | sed -E "s/^[A-Z_]+ +//")
  [ -n "$udf" ] && [ "$udf" = "$udr" ] || { echo "FAIL: $pair gave '$udf' and '$udr'"; exit 1; }
done
# The README's SQL examples run on the demo database.
examples=$(awk '/^```sql$/ {on = 1; next} /^```$/ {on = 0} on' "$source_dir/README.md")
[ -n "$examples" ] || { echo "FAIL: no SQL examples found in the README"; exit 1; }
FIREBIRD=${FIREBIRD:-$build/fbenv} isql-fb -q -b -ch UTF8 -user SYSDBA "${VELMO_SCRATCH_DIR:-$build/scratch}/demo/velmo_demo.fdb" <<< "$examples" ||
  { echo "FAIL: the README's SQL examples failed"; exit 1; }
echo "ok: the demo declared $declared functions in each edition and answered through both"
