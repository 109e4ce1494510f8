#!/bin/bash
# Runs the generated install, plain-names and drop scripts of both editions
# (the UDF library and both UDR packages) with isql-fb, as a DBA would, in
# databases of character sets NONE, ISO8859_1 and UTF8, and checks that
# Latin-1 text survives the declared character set in each, and that what
# uses only the package keeps the package alone from being dropped.
set -euo pipefail
scratch=${VELMO_SCRATCH_DIR:?}/install_scripts
mkdir -p "$scratch"
sql=${VELMO_SQL_DIR:?}
status=0
for charset in NONE ISO8859_1 UTF8; do
  db=$scratch/install_$charset.fdb
  rm -f "$db"
  echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET $charset;" |
    isql-fb -q -b > /dev/null
  # Both editions side by side in one database and one engine process.
  for script in velmo.sql velmo_plain_names.sql velmo_plain_names_drop.sql velmo_drop.sql velmo.sql \
                velmo_udr.sql velmo_udr_drop.sql velmo_udr.sql velmo_udr.sql; do
    if ! out=$(isql-fb -q -b -user SYSDBA -i "$sql/$script" "$db" 2>&1) || [ -n "$out" ]; then
      echo "FAIL: $script in a $charset database: $out"
      status=1
    fi
  done
  got=$(printf 'SET HEADING OFF;\nSELECT COUNT(*) FROM rdb$functions WHERE rdb$package_name IS NULL AND rdb$function_name IN ('"'"'UPPER'"'"', '"'"'LEFT'"'"');\n' |
        isql-fb -q -b -user SYSDBA "$db" 2>&1 | tr -d ' \n')
  [ "$got" = 0 ] || { echo "FAIL: the plain-names drop script left $got functions in a $charset database"; status=1; }
  got=$(printf 'SET HEADING OFF;\nSELECT version(), VELMO.VERSION() FROM rdb$database;\n' |
        isql-fb -q -b -ch UTF8 -user SYSDBA "$db" 2>&1 | tr -d ' \n')
  if [ "$got" != "velmo20090128avelmo20090128a" ]; then
    echo "FAIL: version() and VELMO.VERSION() in a $charset database answered '$got'"
    status=1
  fi
  # Latin-1 bytes cross the declared character set intact: a name from the
  # tables, and UTF-8 text from a UTF8 connection folded byte by byte.
  # Through both editions, the full package and the short one that the
  # second pass switches to; a view on the package answers across the switch.
  printf 'CREATE VIEW padded (p) AS SELECT VELMO.PADLEFT('"'"'7'"'"', '"'"'0'"'"', 3) FROM rdb$database;\nCOMMIT;\n' |
    isql-fb -q -b -user SYSDBA "$db"
  for package in velmo_udr.sql velmo_udr_short.sql; do
    if ! out=$(isql-fb -q -b -user SYSDBA -i "$sql/$package" "$db" 2>&1) || [ -n "$out" ]; then
      echo "FAIL: switching to $package in a $charset database: $out"
      status=1
    fi
    got=$(printf 'SET HEADING OFF;\nSELECT CAST(cmonthlonglang(TIMESTAMP '"'"'2009-03-01 00:00:00'"'"', '"'"'de'"'"') AS VARCHAR(8) CHARACTER SET OCTETS), CAST(vm_upper('"'"'straße'"'"') AS VARCHAR(8) CHARACTER SET OCTETS), CAST(VELMO.CMONTHLONGLANG(TIMESTAMP '"'"'2009-03-01 00:00:00'"'"', '"'"'de'"'"') AS VARCHAR(8) CHARACTER SET OCTETS), CAST(VELMO."UPPER"('"'"'straße'"'"') AS VARCHAR(8) CHARACTER SET OCTETS), CAST(p AS VARCHAR(3)) FROM padded;\n' |
          isql-fb -q -b -ch UTF8 -user SYSDBA "$db" 2>&1 | tr -d ' \n')
    want=4DE4727A53545241DF454DE4727A53545241DF45007
    if [ "$got" != "$want" ]; then
      echo "FAIL: Latin-1 bytes through $package in a $charset database came out as '$got', not '$want'"
      status=1
    fi
  done
  # A procedure and a view on package functions only keep the package, not
  # the UDFs of the same names.
  printf 'SET TERM ^ ;\nCREATE PROCEDURE nextday (t TIMESTAMP) RETURNS (r TIMESTAMP) AS BEGIN r = VELMO.ADDDAY(t, 1); SUSPEND; END^\nSET TERM ; ^\nCOMMIT;\n' |
    isql-fb -q -b -user SYSDBA "$db"
  if ! out=$(isql-fb -q -b -user SYSDBA -i "$sql/velmo_drop.sql" "$db" 2>&1) || [ -n "$out" ]; then
    echo "FAIL: velmo_drop.sql beside users of the package alone in a $charset database: $out"
    status=1
  fi
  got=$(printf 'SET HEADING OFF;\nSELECT COUNT(*) FROM rdb$functions WHERE rdb$package_name IS NULL AND rdb$module_name = '"'"'velmo_udf'"'"';\n' |
        isql-fb -q -b -user SYSDBA "$db" 2>&1 | tr -d ' \n')
  [ "$got" = 0 ] || { echo "FAIL: velmo_drop.sql left $got UDFs beside users of the package alone in a $charset database"; status=1; }
  out=$(isql-fb -q -b -user SYSDBA -i "$sql/velmo_udr_drop.sql" "$db" 2>&1) &&
    grep -qF "NOT DROPPED: the package VELMO is used by NEXTDAY, PADDED" <<< "$out" ||
    { echo "FAIL: velmo_udr_drop.sql beside its users in a $charset database said: $out"; status=1; }
  echo "DROP PROCEDURE nextday; DROP VIEW padded; COMMIT;" | isql-fb -q -b -user SYSDBA "$db"
  if ! out=$(isql-fb -q -b -user SYSDBA -i "$sql/velmo_udr_drop.sql" "$db" 2>&1) || [ -n "$out" ]; then
    echo "FAIL: velmo_udr_drop.sql without users in a $charset database: $out"
    status=1
  fi
  got=$(printf 'SET HEADING OFF;\nSELECT COUNT(*) FROM rdb$packages WHERE rdb$package_name = '"'"'VELMO'"'"';\n' |
        isql-fb -q -b -user SYSDBA "$db" 2>&1 | tr -d ' \n')
  [ "$got" = 0 ] || { echo "FAIL: velmo_udr_drop.sql left the package in a $charset database"; status=1; }
  echo "ok: $charset"
done
exit $status
