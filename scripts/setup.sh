#!/bin/bash
# Installs what velmo needs (Debian 12, as root). Safe to run again: it only
# installs what is missing. The server tests use systemd-socket-activate
# (systemd), ss (iproute2) and ps (procps).
#   bash scripts/setup.sh --build-only   what building and packaging need
#                                        (the README's server path uses this)
#   bash scripts/setup.sh                that and what the test command and the
#                                        demo need: the oracles, the fuzzers'
#                                        clang, the server, the client drivers
#                                        and the 32-bit x86 packages
set -euo pipefail
cd "$(dirname "$0")/.."
build_packages=(cmake g++ make binutils libgtest-dev libbenchmark-dev libssl-dev libboost-dev
                firebird-dev libib-util firebird3.0-server-core)
test_packages=(firebird3.0-utils firebird3.0-server clang-14 libclang-rt-14-dev
               python3-stdnum locales units python3-roman libdbd-firebird-perl
               systemd iproute2 procps xz-utils)
case "${1:-}" in
  --build-only) packages=("${build_packages[@]}") ;;
  "") packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--build-only]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${1:-}" != --build-only ]; then
  # Node.js may come from elsewhere (its npm inside): only a missing command is installed.
  command -v node > /dev/null || missing+=(nodejs)
  command -v npm > /dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "velmo: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --build-only ] && exit 0

# The client test's node-firebird, pinned by tests/server/clients/package-lock.json,
# into the build folder.
clients=build/clients
if ! cmp -s tests/server/clients/package-lock.json "$clients/package-lock.json" ||
   [ ! -d "$clients/node_modules/node-firebird" ]; then
  mkdir -p "$clients"
  cp tests/server/clients/package.json tests/server/clients/package-lock.json "$clients/"
  npm ci --prefix "$clients" --ignore-scripts --no-audit --no-fund --loglevel=error ||
    echo "velmo: *** node-firebird could not be installed; the clients_server test will fail ***" >&2
fi

# The 32-bit x86 build's packages beside these; without them only the 32-bit
# stage of scripts/test.sh fails.
bash scripts/setup_i386.sh ||
  echo "velmo: *** the i386 packages could not be installed; scripts/test_i386.sh will fail ***" >&2
