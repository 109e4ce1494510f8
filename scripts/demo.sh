#!/bin/bash
# The demo command: installs what is missing, builds velmo, creates an
# embedded demo database with every function declared, runs a showcase
# query and, on a terminal, opens isql-fb on that database.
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
SET LIST ON;
SELECT version() AS version,
       addmonth(TIMESTAMP '2009-01-31 10:00:00', 1) AS one_month_after_31_january,
       addyear(TIMESTAMP '2008-02-29 10:00:00', 1) AS one_year_after_29_february,
       addday(TIMESTAMP '2009-12-31 23:00:00', 1) AS one_day_after_new_years_eve,
       daysofmonth(2, 2008) AS days_of_february_2008,
       r_isleapyear(2100) AS is_2100_a_leap_year,
       ageinyears(TIMESTAMP '1970-06-15 00:00:00', TIMESTAMP '2009-06-14 00:00:00') AS years_between_year_fields,
       kalenderwoche(TIMESTAMP '2010-01-03 12:00:00') AS iso_week_of_3_january_2010,
       firstdaykw(1, 2009) AS monday_of_iso_week_1_2009,
       cmonthlonglang(TIMESTAMP '2009-03-01 00:00:00', 'de') AS march_in_german,
       cdowlonglang(TIMESTAMP '2009-03-01 00:00:00', 'fr') AS sunday_in_french,
       numinwords(12.5, 1, 'us') AS twelve_and_a_half_in_words,
       fixedpointlang(1234567.891, 2, ',', '.') AS fixed_point_text,
       zahlrunden(2.675, 2) AS rounded_half_away_from_zero,
       vm_upper('straße') AS upper_latin1,
       padleft('7', '0', 3) AS padded,
       gsoundex('Müller') AS german_phonetic_code,
       soundex('Ashcraft') AS soundex_code
FROM rdb$database;
SQL

if [ "${1:-}" != "--no-shell" ] && [ -t 0 ] && [ -t 1 ]; then
  echo
  echo "Opening isql-fb on the demo database (embedded engine). Try: SELECT version() FROM rdb\$database;"
  echo "Leave with: QUIT;"
  exec isql-fb -ch UTF8 -user SYSDBA "$db"
else
  echo
  echo "To try any function:  FIREBIRD=$FIREBIRD isql-fb -ch UTF8 -user SYSDBA $db"
fi
