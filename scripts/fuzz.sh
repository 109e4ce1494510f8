#!/bin/bash
# Fuzzes every entry point of the catalogue with libFuzzer under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, one fuzzer
# process per entry point.
#
#   bash scripts/fuzz.sh [--runs N | --seconds S] [--jobs J] [--workers W] [--corpus DIR] [PATTERN]
#
# --runs N      executions per entry point (default 2000)
# --seconds S   time per entry point instead of a count
# --jobs J      entry points fuzzed side by side (default: the number of cores)
# --workers W   fuzzer processes per entry point on one corpus, sharing the
#               executions (or each running the time), for slow entry points
# --quiet       prints the summary only (the table goes to <build>/results.txt)
# --build DIR   the fuzzer's build folder (default build-fuzz), so that a long
#               run can go on while the tree is rebuilt elsewhere
# --corpus DIR  keeps each entry point's corpus in DIR/<entry point>, so a
#               later run goes on from there (default: a fresh one per run)
# PATTERN       an extended regular expression choosing the entry points
#
# Prints one line per entry point (executions, executions per second) and a
# summary; a failing input is kept in <build>/findings/ with the fuzzer's
# log, and the run fails. Reproduce one with
#   VELMO_FUZZ_ENTRY=<entry point> build-fuzz/velmo_fuzz <input file>
set -euo pipefail
cd "$(dirname "$0")/.."

runs=2000
seconds=
jobs=$(nproc)
workers=1
corpus=
pattern=.
quiet=
build=build-fuzz
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --corpus) corpus=$2; shift 2 ;;
    --quiet) quiet=1; shift ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,25p' "$0"; exit 0 ;;
    *) pattern=$1; shift ;;
  esac
done

CXX=clang++-14 cmake -S . -B "$build" -DVELMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)" > /dev/null
build=$(cd "$build" && pwd)

fuzzer=$build/velmo_fuzz
findings=$build/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$corpus" ] || corpus=$work/corpus
mkdir -p "$findings" "$corpus" "$work/tmp" "$work/logs"
if [ -n "$seconds" ]; then budget="-max_total_time=$seconds"; else budget="-runs=$(( (runs + workers - 1) / workers ))"; fi

entries=$(VELMO_FUZZ_LIST=1 "$fuzzer" | grep -E -- "$pattern" || true)
[ -n "$entries" ] || { echo "fuzz: no entry point matches $pattern"; exit 2; }

# One entry point: its fuzzer processes, then "name executions per-second
# status" (executions and rates summed over the workers).
fuzz_one() {
  local name=$1 status=ok worker pids=()
  mkdir -p "$corpus/$name"
  # Files the generators keep (the UUID state) go to a scratch folder.
  for worker in $(seq 1 "$workers"); do
    TMP=$work/tmp TEMP=$work/tmp VELMO_FUZZ_ENTRY=$name \
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$fuzzer" $budget -print_final_stats=1 -timeout=20 -rss_limit_mb=3072 \
      -artifact_prefix="$findings/$name-" "$corpus/$name" > "$work/logs/$name.$worker.log" 2>&1 &
    pids+=($!)
  done
  for worker in $(seq 1 "$workers"); do
    if ! wait "${pids[$((worker - 1))]}"; then
      status=FAILED
      cp "$work/logs/$name.$worker.log" "$findings/$name.log"
    fi
  done
  local execs rate
  execs=$(cat "$work/logs/$name".*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ s += $1 } END { if (NR) print s }')
  rate=$(cat "$work/logs/$name".*.log | sed -n 's/^stat::average_exec_per_sec: *//p' | awk '{ s += $1 } END { if (NR) print s }')
  echo "$name ${execs:-?} ${rate:-?} $status"
}
export -f fuzz_one
export corpus work findings fuzzer budget workers

echo "fuzz: $(echo "$entries" | wc -l) entry points, ${seconds:+$seconds s}${seconds:-$runs runs} each in $workers process(es), $jobs at a time"
echo "$entries" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' > "$work/results"
sort "$work/results" | awk '{ printf "  %-32s %12s execs %8s/s  %s\n", $1, $2, $3, $4 }' \
  > "$build/results.txt"
[ -n "$quiet" ] || cat "$build/results.txt"
total=$(awk '$2 != "?" { s += $2 } END { print s + 0 }' "$work/results")
least=$(awk '$2 != "?" { if (m == "" || $2 < m) m = $2 } END { print m + 0 }' "$work/results")
failed=$(grep -c ' FAILED$' "$work/results" || true)
echo "fuzz: $total executions in all, at least $least per entry point, $failed failing"
if [ "$failed" -gt 0 ]; then
  grep ' FAILED$' "$work/results" | while read -r name _; do
    echo "---- $name"; grep -E -m5 'velmo_fuzz:|  call:|ERROR|SUMMARY|runtime error' "$findings/$name.log" || true
  done
  exit 1
fi
