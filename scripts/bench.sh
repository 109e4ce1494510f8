#!/bin/bash
# Runs the benchmarks (never part of the tests): direct calls of entry points
# with Google Benchmark, MD5 beside OpenSSL and the UUID generators, then addday
# over a million rows through the engine beside DATEADD and fbudf's addDay.
# Read the ratios from the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target velmo_bench_direct velmo_bench_string_scaling velmo_bench_blob_scaling velmo_bench_uuid velmo_bench_engine
build/bench/velmo_bench_direct "$@"
build/bench/velmo_bench_string_scaling
build/bench/velmo_bench_blob_scaling
build/bench/velmo_bench_uuid
FIREBIRD=$PWD/build/fbenv VELMO_SQL_DIR=$PWD/build/sql VELMO_SCRATCH_DIR=$PWD/build/scratch VELMO_SHARD=bench \
  build/bench/velmo_bench_engine
