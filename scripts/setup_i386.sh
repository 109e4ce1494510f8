#!/bin/bash
# Installs what the 32-bit x86 build and its tests need beside the 64-bit
# packages (Debian 12, as root), without changing a single installed package:
# - with apt, the i386 run-time libraries that share the machine with their
#   amd64 twins (each pinned to the twin's installed version), the 32-bit
#   compiler, GoogleTest, Google Benchmark and debootstrap (the package test);
# - unpacked with dpkg-deb -x into FOLDER (default build-i386/fbroot), the
#   Firebird packages whose i386 builds collide with the amd64 ones:
#   libib-util (a shared file differs), firebird3.0-server-core (needs it) and
#   firebird3.0-utils (its isql-fb would replace the amd64 one).
# Safe to run again. When the i386 packages cannot be had, it says so and
# exits 1; nothing has been changed then.
#   setup_i386.sh [FOLDER]
set -uo pipefail
cd "$(dirname "$0")/.."
fbroot=$(realpath -m "${1:-build-i386/fbroot}")
export DEBIAN_FRONTEND=noninteractive

say() { echo "velmo i386: $*" >&2; }
refuse() { say "*** $* ***"; say "*** the 32-bit build and its tests cannot run on this machine ***"; exit 1; }

installed_version() { dpkg-query -W -f='${db:Status-Abbrev} ${Version}' "$1" 2>/dev/null | awk '$1 == "ii" { print $2 }'; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386 || refuse "dpkg --add-architecture i386 failed"
  apt-get update -qq || refuse "apt-get update failed"
fi

# Run-time libraries with an amd64 twin: the i386 one must be the very same
# version, so each is asked for at the twin's version and no amd64 package
# moves. (gcc-multilib's libc6-dev-i386 and x32 libraries follow libc6.)
twins=(libc6 libgcc-s1 libstdc++6 gcc-12-base libtommath1 libicu72 libedit2 libbsd0 libmd0 libtinfo6)
wanted=(g++-multilib libfbclient2:i386 libgtest-dev:i386 libbenchmark-dev:i386 debootstrap)
for p in "${twins[@]}"; do
  v=$(installed_version "$p:amd64")
  if [ -n "$v" ]; then wanted+=("$p:i386=$v"); else wanted+=("$p:i386"); fi
done
libc=$(installed_version libc6:amd64)
for p in libc6-i386 libc6-dev-i386 libc6-x32 libc6-dev-x32; do wanted+=("$p=$libc"); done

missing=()
for p in "${wanted[@]}"; do
  name=${p%%=*}
  [ -n "$(installed_version "$name")" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  plan=$(apt-get -s install --no-install-recommends "${missing[@]}" 2>&1) || {
    apt-get update -qq
    plan=$(apt-get -s install --no-install-recommends "${missing[@]}" 2>&1)
  } || { echo "$plan" | tail -15 >&2; refuse "apt cannot install the i386 packages"; }
  # "Inst name [old version]" upgrades or downgrades an installed package.
  moved=$(echo "$plan" | grep -E '^(Remv |Inst [^ ]+ \[)' || true)
  [ -z "$moved" ] || { echo "$moved" >&2; refuse "installing the i386 packages would change installed packages"; }
  say "installing ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null || refuse "apt-get install failed"
fi

# The colliding Firebird packages, of the very version of the amd64 engine.
engine=$(installed_version firebird3.0-server-core:amd64)
[ -n "$engine" ] || refuse "the amd64 Firebird engine is not installed (scripts/setup.sh)"
stamp=$fbroot/.velmo-packages
if [ "$(cat "$stamp" 2>/dev/null)" != "$engine" ]; then
  debs=$(mktemp -d)
  (cd "$debs" && apt-get download -qq -o APT::Sandbox::User=root "libib-util:i386=$engine" "firebird3.0-server-core:i386=$engine" \
    "firebird3.0-utils:i386=$engine") || { rm -rf "$debs"; refuse "the i386 Firebird packages cannot be downloaded"; }
  rm -rf "$fbroot"
  mkdir -p "$fbroot"
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$fbroot"; done
  cp "$debs"/*.deb "$fbroot/"  # the .deb of velmo for i386 is tested against these
  rm -rf "$debs"
  echo "$engine" > "$stamp"
  say "Firebird $engine for i386 unpacked into $fbroot"
fi
# The messages come with the client library, installed by apt above.
ln -sfn /usr/lib/i386-linux-gnu/firebird/3.0/firebird.msg "$fbroot/usr/lib/i386-linux-gnu/firebird/3.0/firebird.msg"
# The 32-bit engine reads its character-set configuration from the folder it
# was built for, whatever its root; the modules come from the root (FIREBIRD).
intl=/usr/lib/i386-linux-gnu/firebird/3.0/intl
if [ ! -e "$intl/fbintl.conf" ]; then
  mkdir -p "$intl"
  ln -s /etc/firebird/3.0/fbintl.conf "$intl/fbintl.conf"
fi
