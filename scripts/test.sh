#!/bin/bash
# The test command: installs what is missing, builds the library, runs every
# unit and engine test (with the allocation-failure run and the engine under
# load), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded ones (every entry point from 16
# threads, the generators) under ThreadSanitizer, then a short fuzzing run of
# every entry point (longer runs: scripts/fuzz.sh); last the 32-bit x86 build
# with the same suite in the 32-bit engine (scripts/test_i386.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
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
