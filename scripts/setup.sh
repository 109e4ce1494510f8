#!/bin/bash
# Installs what velmo needs to build, test and run its demo (Debian 12, as
# root). Safe to run again: it only installs what is missing. The server
# tests use systemd-socket-activate (systemd), ss (iproute2) and ps (procps).
set -euo pipefail
packages=(cmake g++ make binutils libgtest-dev libbenchmark-dev
          firebird3.0-server-core firebird3.0-utils firebird-dev libib-util
          firebird3.0-server libssl-dev clang-14 libclang-rt-14-dev
          python3-stdnum locales units python3-roman libboost-dev
          systemd iproute2 procps)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "velmo: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The 32-bit x86 build's packages beside these; without them only the 32-bit
# stage of scripts/test.sh fails.
bash "$(dirname "$0")/setup_i386.sh" ||
  echo "velmo: *** the i386 packages could not be installed; scripts/test_i386.sh will fail ***" >&2
