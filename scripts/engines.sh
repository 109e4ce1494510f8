#!/bin/bash
# Builds or finds the Firebird 4.0 and 5.0 engines the tests run in beside the
# packaged 3.0 one, and prints one line per engine: "<series> <root>" for an
# engine tree ready to use embedded, or "<series> missing: <why>".
#
# A tree named by VELMO_FIREBIRD4_ROOT / VELMO_FIREBIRD5_ROOT (an installed
# official tarball's /opt/firebird, say) is taken as it is. Otherwise each
# release archive in VELMO_FIREBIRD_SOURCES (default ../shared/firebird beside
# the clone, or beside the main clone of a git worktree; checked against its
# SHA256SUMS) is built once into
# VELMO_ENGINES_DIR (default /var/cache/velmo/engines), outside the clone, and
# reused by every later run on the machine. Installs the build's packages
# with apt-get. Safe to run twice; several runs at once take turns.
#   engines.sh [--quiet] [--jobs N]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# A worktree of the clone finds the archives beside the main clone.
if [ -z "${VELMO_FIREBIRD_SOURCES:-}" ]; then
  VELMO_FIREBIRD_SOURCES=$(dirname "$repo")/shared/firebird
  common=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  if [ ! -d "$VELMO_FIREBIRD_SOURCES" ] && [ -n "$common" ]; then
    VELMO_FIREBIRD_SOURCES=$(dirname "$(dirname "$common")")/shared/firebird
  fi
fi
sources=$VELMO_FIREBIRD_SOURCES
cache=${VELMO_ENGINES_DIR:-/var/cache/velmo/engines}
jobs=$(nproc)
quiet=
while [ $# -gt 0 ]; do
  case $1 in
    --quiet) quiet=1 ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: engines.sh [--quiet] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done
say() { [ -n "$quiet" ] || echo "velmo engines: $*" >&2; }

build_packages=(g++ make autoconf automake libtool libtool-bin libicu-dev zlib1g-dev libncurses-dev xz-utils)
install_build_packages() {
  local missing=() p
  for p in "${build_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
}

# A usable tree has the embedded engine, the client library and an isql
# that starts: no library it needs is missing.
usable_tree() {
  [ -x "$1/bin/isql" ] && [ -f "$1/lib/libfbclient.so.2" ] && [ -f "$1/firebird.conf" ] &&
    ls "$1"/plugins/libEngine1[2-9].so > /dev/null 2>&1 &&
    [ -n "$(tree_series "$1")" ]
}

# The series of a tree, from its engine plugin: Engine13 is 4.0 and 5.0;
# the client library's version tells them apart.
tree_series() {
  local v
  v=$(LD_LIBRARY_PATH="$1/lib" FIREBIRD="$1" "$1/bin/isql" -z -q < /dev/null 2>&1 | grep -oE 'V[0-9]+\.[0-9]+' | head -n 1 || true)
  echo "${v#V}"
}

build_archive() {  # archive series
  local archive=$1 series=$2 version dest sum want work
  version=$(basename "$archive" .tar.xz)
  version=${version#firebird-}
  dest=$cache/$version
  want=$(awk -v f="$(basename "$archive")" '$2 == f { print $1 }' "$sources/SHA256SUMS")
  if [ -f "$dest/.velmo-built" ] && [ "$(cat "$dest/.velmo-built")" = "$want" ] && usable_tree "$dest/firebird"; then
    say "Firebird $version: the build of an earlier run in $dest/firebird"
    echo "$dest/firebird"
    return 0
  fi
  [ -n "$want" ] || { say "no checksum for $(basename "$archive") in SHA256SUMS"; return 1; }
  sum=$(sha256sum "$archive" | cut -d' ' -f1)
  [ "$sum" = "$want" ] || { say "$(basename "$archive") does not match its checksum"; return 1; }
  install_build_packages
  say "building Firebird $version from $archive into $dest (a few minutes; once per machine)"
  # Built beside the kept tree and swapped in at the end, so a failed or
  # interrupted build never leaves a half tree where a usable one was.
  stage=$dest.new
  rm -rf "$stage"
  work=$stage/src
  mkdir -p "$work"
  tar xJf "$archive" -C "$work" --strip-components=1
  (
    cd "$work"
    export NOCONFIGURE=1
    ./autogen.sh > "$stage/build.log" 2>&1
    ./configure --prefix=/opt/firebird --with-builtin-tommath --with-builtin-tomcrypt >> "$stage/build.log" 2>&1
    make -j"$jobs" >> "$stage/build.log" 2>&1
  ) || { say "building Firebird $version failed; the end of $stage/build.log:"; tail -n 30 "$stage/build.log" >&2; return 1; }
  cp -a "$work/gen/Release/firebird" "$stage/firebird"
  # The built-in libtommath and libtomcrypt are links into the source tree:
  # they become real files before the sources go.
  local link
  while IFS= read -r link; do
    cp --remove-destination -L "$link" "$link.copy" && mv "$link.copy" "$link"
  done < <(find "$stage/firebird" -type l -lname "$work/*")
  rm -rf "$work"
  usable_tree "$stage/firebird" || { say "the build of $version left no usable tree (see $stage/build.log)"; return 1; }
  echo "$want" > "$stage/.velmo-built"
  rm -rf "$dest.old"
  [ ! -e "$dest" ] || mv "$dest" "$dest.old"
  mv "$stage" "$dest"
  rm -rf "$dest.old"
  say "built Firebird $version in $dest/firebird"
  echo "$dest/firebird"
}

mkdir -p "$cache"
exec 7> "$cache/.lock"
flock -w 3600 7 || { echo "velmo engines: another run kept $cache/.lock for an hour" >&2; exit 1; }

status=0
for series in 4.0 5.0; do
  named_var=VELMO_FIREBIRD${series%%.*}_ROOT
  named=${!named_var:-}
  if [ -n "$named" ]; then
    if usable_tree "$named"; then
      found=$(tree_series "$named")
      if [ "$found" = "$series" ]; then
        say "Firebird $series: the named tree $named"
        echo "$series $named"
      else
        echo "$series missing: $named_var=$named holds Firebird ${found:-of unknown version}, not $series"
        status=1
      fi
    else
      echo "$series missing: $named_var=$named is no Firebird tree (bin/isql, lib/libfbclient.so.2, plugins/libEngine13.so)"
      status=1
    fi
    continue
  fi
  archive=$(ls "$sources"/firebird-"$series".*.tar.xz 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -z "$archive" ]; then
    echo "$series missing: no firebird-$series.*.tar.xz in $sources and $named_var is not set"
    status=1
    continue
  fi
  if tree=$(build_archive "$archive" "$series"); then
    echo "$series $tree"
  else
    echo "$series missing: $(basename "$archive") could not be built (see above)"
    status=1
  fi
done
exit $status
