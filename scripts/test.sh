#!/bin/bash
# The test command: installs what is missing, builds the library, runs every
# unit and engine test (with the allocation-failure run and the engine under
# load; the engine tests in Firebird 3.0 and again in the 4.0 and 5.0 engines
# that scripts/engines.sh builds or finds), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded ones (every entry point from 16
# threads, the generators) under ThreadSanitizer, then a short fuzzing run of
# every entry point (longer runs: scripts/fuzz.sh); last the 32-bit x86 build
# with the same suite in the 32-bit engine (scripts/test_i386.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The 4.0 and 5.0 engines: a missing one is said in one line and its tests
# are not registered; VELMO_REQUIRE_ENGINES=1 (.ci/run) fails the run instead.
engine_roots=()
missing_engines=0
engines_said=$(bash scripts/engines.sh) || true
for series in 4.0 5.0; do
  root=$(awk -v s="$series" '$1 == s && $2 != "missing:" { print $2 }' <<< "$engines_said")
  if [ -n "$root" ]; then
    echo "velmo: Firebird $series engine tests in $root"
  else
    why=$(awk -v s="$series" '$1 == s { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<< "$engines_said")
    echo "velmo: *** Firebird $series engine tests skipped: ${why:-scripts/engines.sh failed} ***" >&2
    missing_engines=1
  fi
  engine_roots+=("-DVELMO_FIREBIRD${series%%.*}_ROOT=$root")
done
if [ "$missing_engines" = 1 ] && [ "${VELMO_REQUIRE_ENGINES:-0}" = 1 ]; then
  echo "velmo: VELMO_REQUIRE_ENGINES=1: every engine must be tested; stopping" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${engine_roots[@]}" > /dev/null
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-sanitize -DVELMO_SANITIZE=ON -DVELMO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest -j "$jobs" --output-on-failure)

# ThreadSanitizer: its own build of the unit tests, running those that call
# from many threads at once (VELMO_TSAN_TESTS).
cmake -S . -B build-tsan -DVELMO_TSAN=ON -DVELMO_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-tsan -j "$jobs"
(cd build-tsan && ctest -j "$jobs" --output-on-failure)

# A short budget per entry point; scripts/fuzz.sh --runs/--seconds for more.
bash scripts/fuzz.sh --runs 2000 --jobs "$jobs" --quiet

# The 32-bit x86 stage; it fails alone when the i386 packages cannot be had.
bash scripts/test_i386.sh "$jobs"
