#!/bin/bash
# The 32-bit x86 stage of the test command (scripts/test.sh runs it after the
# 64-bit stages; it needs the 64-bit build in build/): the i386 build of both
# editions with the whole suite in the 32-bit engine, the numerics compared
# byte for byte with the 64-bit build's, the i386 package, then the unit
# tests under AddressSanitizer and UndefinedBehaviorSanitizer. GCC has no
# 32-bit ThreadSanitizer, and libFuzzer is the 64-bit stage's.
#   test_i386.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
if [ ! -e build-i386/fbroot/.velmo-packages ] || ! dpkg-query -W libfbclient2:i386 > /dev/null 2>&1; then
  echo "velmo i386: *** the i386 packages are missing (scripts/setup_i386.sh failed, see above): the 32-bit stage fails ***" >&2
  exit 1
fi
[ -x build/velmo_numerics_dump ] || { echo "velmo i386: build the 64-bit build/ first" >&2; exit 1; }
cmake -S . -B build-i386 --toolchain cmake/i386-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMO_COMPARE_WITH="$PWD/build/velmo_numerics_dump" > /dev/null
cmake --build build-i386 -j "$jobs"
(cd build-i386 && ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-i386-sanitize --toolchain cmake/i386-linux-gnu.cmake -DVELMO_SANITIZE=ON -DVELMO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build build-i386-sanitize -j "$jobs"
(cd build-i386-sanitize && ctest -j "$jobs" --output-on-failure)
