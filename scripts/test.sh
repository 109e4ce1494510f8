#!/bin/bash
# The test command: installs what is missing, builds the library, runs every
# unit and engine test, then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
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
