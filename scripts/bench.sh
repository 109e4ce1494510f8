#!/bin/bash
# Runs the benchmarks (never part of the tests): direct calls of entry points
# with Google Benchmark, MD5 beside OpenSSL and the UUID generators, then addday
# over a million rows through the engine beside DATEADD and fbudf's addDay,
# in the 64-bit and the 32-bit engine, and the engine rows (dates, numbers,
# text through both packages) again in the Firebird 4.0 and 5.0 engines of
# scripts/engines.sh, with their ratios side by side. Read the ratios from
# the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
engines_said=$(bash scripts/engines.sh) || true
engine_roots=()
newer_engines=()
for series in 4.0 5.0; do
  root=$(awk -v s="$series" '$1 == s && $2 != "missing:" { print $2 }' <<< "$engines_said")
  engine_roots+=("-DVELMO_FIREBIRD${series%%.*}_ROOT=$root")
  if [ -n "$root" ]; then
    newer_engines+=("$series:$root")
  else
    echo "velmo: *** Firebird $series: not measured ($(awk -v s="$series" '$1 == s { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<< "$engines_said")) ***" >&2
  fi
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${engine_roots[@]}" > /dev/null
engine_targets=()
for engine in "${newer_engines[@]}"; do engine_targets+=("fbenv_fb${engine%%.*}"); done
cmake --build build -j "$(nproc)" --target velmo_bench_direct velmo_bench_string_scaling velmo_bench_blob_scaling velmo_bench_uuid velmo_bench_engine "${engine_targets[@]}"
build/bench/velmo_bench_direct "$@"
build/bench/velmo_bench_string_scaling
build/bench/velmo_bench_blob_scaling
build/bench/velmo_bench_uuid
FIREBIRD=$PWD/build/fbenv VELMO_SQL_DIR=$PWD/build/sql VELMO_SCRATCH_DIR=$PWD/build/scratch VELMO_SHARD=bench \
  build/bench/velmo_bench_engine | tee build/bench_engine.txt

# The same queries in the 32-bit engine (scripts/setup_i386.sh), then both
# outputs line by line: each x86-64 line above its i386 twin.
if [ -e build-i386/fbroot/.velmo-packages ]; then
  cmake -S . -B build-i386 --toolchain cmake/i386-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build-i386 -j "$(nproc)" --target velmo_bench_engine
  mkdir -p build-i386/scratch/firebird_lock
  FIREBIRD=$PWD/build-i386/fbenv FIREBIRD_LOCK=$PWD/build-i386/scratch/firebird_lock \
    LD_LIBRARY_PATH=$PWD/build-i386/fbroot/usr/lib/i386-linux-gnu VELMO_SQL_DIR=$PWD/build-i386/sql \
    VELMO_SCRATCH_DIR=$PWD/build-i386/scratch VELMO_SHARD=bench build-i386/bench/velmo_bench_engine > build-i386/bench_engine.txt
  echo
  echo "The engine rows on both architectures:"
  paste -d '\n' <(sed 's/^/x86-64 | /' build/bench_engine.txt) <(sed 's/^/i386   | /' build-i386/bench_engine.txt)
else
  echo "velmo: *** no i386 packages (scripts/setup_i386.sh): the 32-bit engine rows are not measured ***" >&2
fi

# The engine rows in each newer engine (fbudf is gone there), from its
# private root with its own client library, then the ratio lines of every
# engine side by side.
summaries=("3.0:build/bench_engine.txt")
for engine in "${newer_engines[@]}"; do
  series=${engine%%:*} root=${engine#*:} tag=fb${engine%%.*}
  echo
  echo "The engine rows in Firebird $series ($root):"
  mkdir -p "build/scratch/$tag/firebird_lock"
  FIREBIRD=$PWD/build/fbenv_$tag FIREBIRD_LOCK=$PWD/build/scratch/$tag/firebird_lock LD_LIBRARY_PATH=$root/lib \
    VELMO_SQL_DIR=$PWD/build/sql VELMO_SCRATCH_DIR=$PWD/build/scratch/$tag VELMO_SHARD=bench \
    build/bench/velmo_bench_engine numbers text | tee "build/bench_engine_$tag.txt"
  summaries+=("$series:build/bench_engine_$tag.txt")
done
echo
echo "The ratios per engine:"
for summary in "${summaries[@]}"; do
  grep -E '^(worst UDR|ltrim: UDF|all: least)' "${summary#*:}" | sed "s/^/Firebird ${summary%%:*} | /"
done
