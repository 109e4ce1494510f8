#!/bin/bash
# Prepares a folder that the FIREBIRD variable can point at: the packaged
# configuration with UDFs allowed from one folder, so that isql-fb and any
# libfbclient program open local database files with the embedded engine.
# Usage: fbenv.sh TARGET_FOLDER UDF_FOLDER
set -euo pipefail
target=$1
udf=$2
fb=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$fb" ] || fb=$(dirname "$(readlink -f /etc/firebird/3.0/firebird.conf)")
mkdir -p "$target" "$udf"
grep -v '^[[:space:]]*UdfAccess[[:space:]]*=' /etc/firebird/3.0/firebird.conf > "$target/firebird.conf.new"
# The packaged UDF folder stays reachable for the benchmark's peer functions.
echo "UdfAccess = Restrict $udf;$fb/UDF" >> "$target/firebird.conf.new"
mv "$target/firebird.conf.new" "$target/firebird.conf"
for item in plugins plugins.conf firebird.msg; do
  ln -sfn "$fb/$item" "$target/$item"
done
# The character-set module must be a real copy: reached through a link it
# fails to load every character set but NONE.
rm -rf "$target/intl"
cp -r "$fb/intl" "$target/intl"
