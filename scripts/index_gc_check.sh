#!/bin/bash
# Whether an engine survives its garbage collector visiting an expression
# index on a velmo function (Firebird issue #6843: the engine crashes before
# a UDR function is called by its system attachment). Runs one embedded
# engine in a private copy of its configuration, in a process of its own
# that is killed after a time limit, and prints "holds" or "crashes".
#   index_gc_check.sh ENGINE EDITION MODE [ROWS]
# ENGINE: 3.0 (the packaged engine) or an engine tree of 4.0 or 5.0 (the
# official layout, e.g. from scripts/engines.sh). EDITION: udf or udr, the
# function in the index. MODE: super (SuperServer, background garbage
# collection), cooperative (GCPolicy = cooperative) or classic
# (ServerMode = Classic). Needs VELMO_BUILD_DIR (the build folder).
# Exit status: 0 holds, 1 crashes, 2 could not run.
set -uo pipefail
engine=$1 edition=$2 mode=$3 rows=${4:-20000}
build=${VELMO_BUILD_DIR:?}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmo-index-gc.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root" "$work/lock"

if [ "$engine" = 3.0 ]; then
  client=$(command -v isql-fb)
  libs=
  cp "$build/fbenv/firebird.conf" "$build/fbenv/plugins.conf" "$root/"
  ln -s "$(readlink -f "$build/fbenv/plugins")" "$root/plugins"
  ln -s "$(readlink -f "$build/fbenv/firebird.msg")" "$root/firebird.msg"
  cp -r "$build/fbenv/intl" "$root/intl"
else
  client=$engine/bin/isql
  libs=$engine/lib
  for item in firebird.conf firebird.msg plugins.conf databases.conf; do cp "$engine/$item" "$root/"; done
  # Real copies: 4.0 refuses a plugin or character set reached through a link.
  cp -r "$engine/plugins" "$engine/intl" "$root/"
  ln -s "$engine/tzdata" "$root/tzdata"
  cp "$engine"/security*.fdb "$root/"
  mkdir -p "$root/UDF"
  cp "$build/udf/velmo_udf.so" "$root/UDF/"
  cp "$build/udr/libvelmo_udr.so" "$root/plugins/udr/"
  echo "UdfAccess = Restrict $root/UDF" >> "$root/firebird.conf"
fi
case $mode in
  super) ;;
  cooperative) echo "GCPolicy = cooperative" >> "$root/firebird.conf" ;;
  classic) echo "ServerMode = Classic" >> "$root/firebird.conf" ;;
  *) echo "index_gc_check.sh: unknown mode $mode" >&2; exit 2 ;;
esac
case $edition in
  udf) declare="INPUT '$build/sql/velmo.sql';" call="soundex(S)" ;;
  udr) declare="INPUT '$build/sql/velmo_udr.sql';" call="VELMO.SOUNDEX(S)" ;;
  *) echo "index_gc_check.sh: unknown edition $edition" >&2; exit 2 ;;
esac

cat > "$work/scenario.sql" <<EOF
CREATE DATABASE '$work/index.fdb' USER 'SYSDBA' DEFAULT CHARACTER SET ISO8859_1;
$declare
COMMIT;
CREATE TABLE T (ID INTEGER NOT NULL, S VARCHAR(40));
CREATE INDEX IX_T ON T COMPUTED BY ($call);
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < $rows) DO BEGIN INSERT INTO T VALUES (:I, 'name' || :I); I = I + 1; END
END^
SET TERM ; ^
COMMIT;
UPDATE T SET S = S || 'x';
COMMIT;
DELETE FROM T WHERE MOD(ID, 2) = 0;
COMMIT;
SELECT COUNT(*) AS ROWS_LEFT FROM T;
COMMIT;
SELECT COUNT(*) AS ROWS_LEFT FROM T WHERE $call = $call;
EOF
# Gives the garbage collector time to visit the old versions before the
# engine shuts down.
for _ in 1 2 3; do printf 'SELECT COUNT(*) AS ROWS_LEFT FROM T;\nCOMMIT;\n' >> "$work/scenario.sql"; done

FIREBIRD=$root FIREBIRD_LOCK=$work/lock LD_LIBRARY_PATH=$libs timeout -s KILL 300 \
  "$client" -q -i "$work/scenario.sql" > "$work/out.txt" 2>&1
status=$?
if [ $status -eq 0 ] && grep -q "$((rows / 2))" "$work/out.txt" && ! grep -q "Statement failed" "$work/out.txt"; then
  echo "holds"
  exit 0
fi
if [ $status -eq 137 ]; then
  echo "hangs (killed after 300 s)"
  exit 1
fi
if [ $status -gt 128 ]; then
  echo "crashes (signal $((status - 128)))"
  exit 1
fi
echo "could not run (status $status):"
head -20 "$work/out.txt"
exit 2
