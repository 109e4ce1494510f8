#!/bin/bash
# Runs the UTF-8 twins' scripts of both editions with isql-fb, as a DBA
# would, beside the other velmo scripts, in databases of character sets NONE,
# ISO8859_1 and UTF8, and calls the twins over a UTF8 connection.
set -euo pipefail
scratch=${VELMO_SCRATCH_DIR:?}/twin_scripts
mkdir -p "$scratch"
sql=${VELMO_SQL_DIR:?}
export LC_ALL=C.UTF-8
status=0
run() {  # script, database, what it may print
  local out
  if ! out=$(isql-fb -q -b -user SYSDBA -i "$sql/$1" "$2" 2>&1) || [ "$(printf '%s' "$out" | tr -d ' \n')" != "${3:-}" ]; then
    echo "FAIL: $1 in a $charset database: $out"
    status=1
  fi
}
for charset in NONE ISO8859_1 UTF8; do
  db=$scratch/twins_$charset.fdb
  rm -f "$db"
  echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET $charset;" | isql-fb -q -b > /dev/null
  # Each script again over itself, the drop scripts in between, beside the
  # 8-bit functions of both editions.
  for script in velmo.sql velmo_udr.sql velmo_u.sql velmo_u_drop.sql velmo_u.sql velmo_udr_u.sql \
                velmo_udr_u_drop.sql velmo_udr_u_short.sql velmo_udr_u.sql velmo_udr_u.sql; do
    run "$script" "$db"
  done
  # The twins' upgrade keeps what is current and reports nothing, not even
  # the other velmo functions.
  run velmo_u_upgrade.sql "$db"
  printf 'DROP EXTERNAL FUNCTION u_left;\nCOMMIT;\n' | isql-fb -q -b -user SYSDBA "$db"
  run velmo_u_upgrade.sql "$db" "REPORTdeclaredU_LEFT"
  got=$(printf "SET HEADING OFF;\nSELECT u_left('Łódź', 1) || '|' || VELMO_U.\"LEFT\"('Łódź', 1) || '|' || u_stringlength('Łódź') || '|' || VELMO_U.STRPOS('ź', 'Łódź') || '|' || VELMO_U.CDOWLONGLANG(TIMESTAMP '2024-03-11 00:00:00', 'hu') || '|' || vm_left('Straße', 6) FROM rdb\$database;\n" |
        isql-fb -q -b -ch UTF8 -user SYSDBA "$db" 2>&1 | tr -d ' \n')
  want='Ł|Ł|4|4|Hétfő|Straße'
  if [ "$got" != "$want" ]; then
    echo "FAIL: the twins in a $charset database answered '$got', not '$want'"
    status=1
  fi
  echo "ok: $charset"
done
exit $status
