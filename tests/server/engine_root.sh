# Sourced by the tests that run velmo in Firebird 3.0, 4.0 or 5.0 without
# touching the machine's folders. Needs $work (a private folder) and
# VELMO_BUILD_DIR. Defines:
#   engine_tree SERIES          the 4.0 or 5.0 engine tree (VELMO_FIREBIRD4_ROOT /
#                               VELMO_FIREBIRD5_ROOT, else scripts/engines.sh)
#   firebird_sources            the folder of Firebird's release archives
#   official_root TREE ROOT     a private copy of TREE in the official tarball's
#                               layout (/opt/firebird), velmo installed into it the
#                               README's way (cmake --install --component firebird_root)
#   udf_access CONF VALUE       the README's edit: one active UdfAccess line
#   engine_root SERIES ROOT     ROOT ready for embedded use: a copy of the build's
#                               3.0 configuration, or official_root of the series' tree
#   embedded ROOT PROGRAM ARGS  runs bin/PROGRAM (isql, gbak) of ROOT's engine embedded
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VELMO_BUILD_DIR:?}

engine_tree() {
  local series=$1 var=VELMO_FIREBIRD${1%%.*}_ROOT line
  if [ -n "${!var:-}" ]; then
    [ -x "${!var}/bin/isql" ] || { echo "FAIL: $var=${!var} is no Firebird $series engine tree (no bin/isql)" >&2; return 1; }
    echo "${!var}"
    return 0
  fi
  line=$(bash "$repo/scripts/engines.sh" --quiet 2> /dev/null | grep "^$series " || true)
  case $line in
    "$series /"*) echo "${line#"$series "}" ;;
    *) echo "FAIL: no Firebird $series engine (${line:-scripts/engines.sh named none}); set $var" >&2; return 1 ;;
  esac
}

# Firebird's release archives, found as scripts/engines.sh finds them: beside
# the clone, or beside the main clone of a worktree.
firebird_sources() {
  local sources=${VELMO_FIREBIRD_SOURCES:-$(dirname "$repo")/shared/firebird} common
  common=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2> /dev/null || true)
  if [ -z "${VELMO_FIREBIRD_SOURCES:-}" ] && [ ! -d "$sources" ] && [ -n "$common" ]; then
    sources=$(dirname "$(dirname "$common")")/shared/firebird
  fi
  echo "$sources"
}

# A real copy of all the server needs (plugins and intl must be files of the
# root itself, not links), so that nothing done to the root, down to a chown,
# reaches the tree.
official_root() {
  local tree=$1 root=$2 item
  mkdir -p "$root"
  for item in "$tree"/*; do
    case ${item##*/} in
      examples|include|help|doc|src|tests) ;;
      *) cp -a "$item" "$root/" ;;
    esac
  done
  cmake --install "$build" --component firebird_root --prefix "$root" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install into $root"; return 1; }
}

udf_access() {
  sed -i -E '/^[[:space:]]*#?[[:space:]]*UdfAccess[[:space:]]*=/d' "$1"
  echo "UdfAccess = $2" >> "$1"
}

# 3.0 runs from a copy of the build's embedded configuration (UDFs from
# build/udf, the UDR module from build/udr); UDFs off is "None" there too.
engine_root() {
  local series=$1 root=$2 tree
  if [ "$series" = 3.0 ]; then
    cp -a "$build/fbenv" "$root"
    VELMO_UDF_ACCESS_ON=$(grep -E '^[[:space:]]*UdfAccess' "$root/firebird.conf" | sed -E 's/^[^=]*=[[:space:]]*//')
  else
    tree=$(engine_tree "$series") || return 1
    official_root "$tree" "$root" || return 1
    VELMO_UDF_ACCESS_ON="Restrict UDF"
  fi
  udf_access "$root/firebird.conf" "$VELMO_UDF_ACCESS_ON"
  mkdir -p "$work/lock"
}

embedded() {
  local root=$1 program=$2
  shift 2
  if [ -x "$root/bin/$program" ]; then
    FIREBIRD=$root FIREBIRD_LOCK=$work/lock LD_LIBRARY_PATH=$root/lib "$root/bin/$program" "$@"
  else  # the packaged 3.0 programs
    [ "$program" = isql ] && program=isql-fb
    FIREBIRD=$root FIREBIRD_LOCK=$work/lock "$program" "$@"
  fi
}
