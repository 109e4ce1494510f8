#!/bin/bash
# Runs a program that drives the embedded engine with LeakSanitizer's runtime
# preloaded, so that the engine, its client library and velmo's libraries all
# allocate through it, and a second preloaded helper that keeps velmo's
# libraries mapped when the engine lets go of them, so their frames can be
# named at exit. Fails when the program fails or when a leak was allocated by
# velmo's own code; the engine's own (ICU and iconv tables it keeps to the
# end) are counted, not held against the library.
#   leak_checked.sh KEEP_LOADED_LIBRARY NAME PROGRAM [ARGUMENT...]
# NAME names the run's folder under the scratch folder; the program's output
# goes to standard output as it comes.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
keep_loaded=$1 name=$2
shift 2
logs=${VELMO_SCRATCH_DIR:?}/leaks_$name
rm -rf "$logs"
mkdir -p "$logs"
# VELMO_LEAK_RUNTIME: AddressSanitizer's runtime where LeakSanitizer's alone
# is missing (32-bit x86); it checks leaks the same way.
runtime=${VELMO_LEAK_RUNTIME:-$(gcc -print-file-name=liblsan.so)}
options="exitcode=0:fast_unwind_on_malloc=0:log_path=$logs/lsan"
LD_PRELOAD="$runtime $keep_loaded" LSAN_OPTIONS="$options" \
  ASAN_OPTIONS="detect_leaks=1:alloc_dealloc_mismatch=0:$options" "$@"
status=$?
cat "$logs"/lsan* 2>/dev/null > "$logs/leaks.txt"
ours=$(awk -v src="$repo/src/" 'BEGIN { RS = ""; n = 0 }
  /(Direct|Indirect) leak/ && index($0, src) { n++; print > "/dev/stderr" }
  END { print n }' "$logs/leaks.txt")
theirs=$(grep -cE '^(Direct|Indirect) leak' "$logs/leaks.txt")
if [ "$ours" -gt 0 ]; then
  echo "leak check: $ours leaks allocated by velmo's code (above)"
  exit 1
fi
echo "leak check: none of velmo's; $theirs of the engine's own at exit"
exit $status
