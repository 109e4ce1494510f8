#!/bin/bash
# Prepares a folder that the FIREBIRD variable can point at: the packaged
# configuration with UDFs allowed from one folder and the UDR engine loading
# its modules from another, so that isql-fb and any libfbclient program open
# local database files with the embedded engine.
# FIREBIRD_ROOT is the engine's own folder (the packaged amd64 one by
# default; the 32-bit build passes its unpacked i386 one), or an engine tree
# of the official tarball's layout (bin/isql beside firebird.conf, as the
# 4.0 and 5.0 engines of scripts/engines.sh): then the folder gets that
# tree's configuration, real copies of its plugins and character sets, and
# bin/isql-fb, so that a PATH with TARGET_FOLDER/bin first runs its isql.
# Usage: fbenv.sh TARGET_FOLDER UDF_FOLDER UDR_FOLDER [FIREBIRD_ROOT]
set -euo pipefail
target=$1
udf=$2
udr=$3
fb=${4:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
[ -d "$fb" ] || fb=$(dirname "$(readlink -f /etc/firebird/3.0/firebird.conf)")
mkdir -p "$target" "$udf" "$udr"
# What the copies below were taken from: the engine folder and when its
# modules changed last.
source_stamp="$fb $(stat -c %Y "$fb/intl" "$fb/plugins" | tr '\n' ' ')"
if [ -x "$fb/bin/isql" ] && [ -f "$fb/firebird.conf" ]; then
  grep -v '^[[:space:]]*UdfAccess[[:space:]]*=' "$fb/firebird.conf" > "$target/firebird.conf.new"
  echo "UdfAccess = Restrict $udf" >> "$target/firebird.conf.new"
  mv "$target/firebird.conf.new" "$target/firebird.conf"
  # $(dir_plugins) is this folder's own copy: 4.0 refuses a plugin that it
  # reaches through a link.
  sed "s|^\([[:space:]]*path[[:space:]]*=\).*|\1 $udr|" "$fb/plugins.conf" > "$target/plugins.conf.new"
  grep -q "path = $udr" "$target/plugins.conf.new" || { echo "fbenv.sh: no UDR path in $fb/plugins.conf" >&2; exit 1; }
  mv "$target/plugins.conf.new" "$target/plugins.conf"
  # Copied once per tree: a rebuild while tests run must not pull the
  # engine's modules from under them.
  if [ "$(cat "$target/.copied-from" 2>/dev/null)" != "$source_stamp" ]; then
    rm -rf "$target/plugins" "$target/intl"
    cp -r "$fb/plugins" "$target/plugins"
    rm -rf "$target/plugins/udr"
    cp -r "$fb/intl" "$target/intl"
    # The engine may write to its security database: each folder has its own.
    cp "$fb"/security*.fdb "$target/"
    echo "$source_stamp" > "$target/.copied-from"
  fi
  for item in firebird.msg tzdata databases.conf; do
    ln -sfn "$fb/$item" "$target/$item"
  done
  # The tree's isql under the packaged name. LeakSanitizer's runtime,
  # preloaded, hangs it as it starts (its first allocation comes from inside
  # atexit), so the isql that a leak-checked test starts runs without it.
  mkdir -p "$target/bin"
  rm -f "$target/bin/isql-fb"
  printf '#!/bin/sh\nunset LD_PRELOAD\nexec "%s" "$@"\n' "$fb/bin/isql" > "$target/bin/isql-fb"
  chmod +x "$target/bin/isql-fb"
  exit 0
fi
grep -v '^[[:space:]]*UdfAccess[[:space:]]*=' /etc/firebird/3.0/firebird.conf > "$target/firebird.conf.new"
# The packaged UDF folder stays reachable for the benchmark's peer functions.
echo "UdfAccess = Restrict $udf;$fb/UDF" >> "$target/firebird.conf.new"
mv "$target/firebird.conf.new" "$target/firebird.conf"
# The UDR engine looks modules up in the `path` of its configuration.
sed "s|^\([[:space:]]*path[[:space:]]*=\).*|\1 $udr|" "$fb/plugins.conf" > "$target/plugins.conf.new"
grep -q "path = $udr" "$target/plugins.conf.new" || { echo "fbenv.sh: no UDR path in $fb/plugins.conf" >&2; exit 1; }
if [ $# -ge 4 ]; then
  # The client library looks for plugins in the packaged folder it was built
  # for; an engine of another folder is named module by module.
  sed -i "s|\$(dir_plugins)|$fb/plugins|g" "$target/plugins.conf.new"
  for module in "$fb"/plugins/lib*.so; do
    name=$(basename "$module" .so)
    name=${name#lib}
    [ "$name" = udr_engine ] || printf 'Plugin = %s {\n\tModule = %s\n}\n' "$name" "${module%.so}" >> "$target/plugins.conf.new"
  done
fi
rm -f "$target/plugins.conf"
mv "$target/plugins.conf.new" "$target/plugins.conf"
for item in plugins firebird.msg; do
  ln -sfn "$fb/$item" "$target/$item"
done
# The character-set module must be a real copy: reached through a link it
# fails to load every character set but NONE. Copied once per engine folder,
# so that a rebuild while tests run leaves it in place.
if [ "$(cat "$target/.copied-from" 2>/dev/null)" != "$source_stamp" ]; then
  rm -rf "$target/intl"
  cp -r "$fb/intl" "$target/intl"
  echo "$source_stamp" > "$target/.copied-from"
fi
