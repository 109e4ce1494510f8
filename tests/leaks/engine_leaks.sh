#!/bin/bash
# The engine under LeakSanitizer: isql-fb, with the embedded engine, declares
# every function and calls each catalogue row (engine_calls), the sanitizer's
# runtime preloaded so that the engine, its client library and velmo's
# library all allocate through it. A second preloaded helper keeps velmo's
# library mapped when the engine lets go of it, so its frames can be named.
# Fails when a leak was allocated by velmo's own code; leaks of the engine's
# own (ICU and iconv tables it keeps to the end) are counted, not held against
# the library.
#   engine_leaks.sh ENGINE_CALLS_PROGRAM KEEP_LOADED_LIBRARY
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=${VELMO_SCRATCH_DIR:?}/engine_leaks
rm -rf "$scratch"
mkdir -p "$scratch/tmp"
runtime=$(gcc -print-file-name=liblsan.so)
{
  echo "CREATE DATABASE '$scratch/leaks.fdb' USER 'SYSDBA' DEFAULT CHARACTER SET ISO8859_1;"
  echo "INPUT '${VELMO_SQL_DIR:?}/velmo.sql';"
  echo "COMMIT;"
  "$1"
} > "$scratch/calls.sql"
TMP=$scratch/tmp TEMP=$scratch/tmp VELMO_UDF_PATH=${VELMO_UDF_PATH:?} LD_PRELOAD="$runtime $2" \
  LSAN_OPTIONS="exitcode=0:fast_unwind_on_malloc=0:log_path=$scratch/lsan" \
  isql-fb -q -i "$scratch/calls.sql" > "$scratch/isql.out" 2>&1
calls=$(grep -c '^SELECT' "$scratch/calls.sql")
cat "$scratch"/lsan* 2>/dev/null > "$scratch/leaks.txt"
ours=$(awk -v src="$repo/src/" 'BEGIN { RS = ""; n = 0 }
  /(Direct|Indirect) leak/ && index($0, src) { n++; print > "/dev/stderr" }
  END { print n }' "$scratch/leaks.txt")
theirs=$(grep -cE '^(Direct|Indirect) leak' "$scratch/leaks.txt")
if ! grep -q "velmo 20090128a" "$scratch/isql.out"; then
  echo "engine leaks: the calls did not run"; head -20 "$scratch/isql.out"; exit 1
fi
if [ "$ours" -gt 0 ]; then
  echo "engine leaks: $ours leaks allocated by velmo's code (above), in $calls queries"
  exit 1
fi
echo "engine leaks: none of velmo's in $calls queries; $theirs of the engine's own at exit"
