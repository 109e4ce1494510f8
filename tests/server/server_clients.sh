#!/bin/bash
# Real client drivers over TCP: DBD::Firebird (Perl) and node-firebird (npm)
# call both editions with ? parameters on a UTF8 connection to a private
# server on loopback, serving this build's modules from its own root (nothing
# goes into the live folders, so the server lock is not needed); every answer
# is compared with the same call from isql-fb with literals (clients/calls.json).
set -euo pipefail
build=${VELMO_BUILD_DIR:?}
source=$(cd "$(dirname "$0")/../.." && pwd)
node_modules=${VELMO_NODE_MODULES:-$source/build/clients/node_modules}
[ -d "$node_modules/node-firebird" ] ||
  { echo "FAIL: node-firebird is not installed in $node_modules (scripts/setup.sh installs it)"; exit 1; }
perl -MDBD::Firebird -e 1 || { echo "FAIL: DBD::Firebird is missing (scripts/setup.sh installs libdbd-firebird-perl)"; exit 1; }

export VELMO_PRIVATE_MODULES=$build
source "$(dirname "$0")/private_server.sh"
start_server
# The README's step 5: its sed leaves one active RemoteBindAddress line, and
# its check shows the server listening on the loopback address only.
[ "$(grep -E '^[[:space:]]*RemoteBindAddress' "$root/firebird.conf")" = "RemoteBindAddress = 127.0.0.1" ] ||
  { echo "FAIL: the README's sed did not leave one RemoteBindAddress = 127.0.0.1"; exit 1; }
listening=$(ss -Hltn "sport = :$port" | awk '{print $4}')
[ "$listening" = "127.0.0.1:$port" ] || { echo "FAIL: the server listens on '$listening', not 127.0.0.1:$port only"; exit 1; }

db=$work/data/clients.fdb
echo "CREATE DATABASE '127.0.0.1/$port:$db' DEFAULT CHARACTER SET UTF8;" | client
client -i "$source/sql/velmo.sql" "127.0.0.1/$port:$db"
client -i "$source/sql/velmo_udr.sql" "127.0.0.1/$port:$db"

# The README's isql-fb advice: text beyond ASCII piped in without a UTF-8
# locale loses its bytes, from a file it arrives; and the literal limit.
printf "SET HEADING OFF;\nSELECT '<' || VELMO.RUPPER('Привет') || '>' FROM rdb\$database;\n" > "$work/rupper.sql"
[ "$(LC_ALL=C client -ch UTF8 "127.0.0.1/$port:$db" < "$work/rupper.sql" | tr -d ' \n')" = '<>' ] ||
  { echo "FAIL: piping without a UTF-8 locale kept the text: the README's warning is out of date"; exit 1; }
[ "$(LC_ALL=C client -ch UTF8 -i "$work/rupper.sql" "127.0.0.1/$port:$db" | LC_ALL=C.UTF-8 tr -d ' \n')" = '<ПРИВЕТ>' ] ||
  { echo "FAIL: isql-fb -i file without a UTF-8 locale did not pass the Cyrillic text"; exit 1; }
for n in 16383 16384; do
  printf "SET HEADING OFF;\nSELECT VELMO.STRINGLENGTH('%s') FROM rdb\$database;\n" "$(head -c "$n" /dev/zero | tr '\0' a)" > "$work/literal.sql"
  answer=$(LC_ALL=C.UTF-8 client -ch UTF8 -i "$work/literal.sql" "127.0.0.1/$port:$db" 2>&1 | tr -s ' \n' ' ') || true
  case $n in
    16383) [ "$answer" = " 16383 " ] || { echo "FAIL: a literal of 16383 characters gave '$answer'"; exit 1; } ;;
    16384) grep -qF "String literal with 16384 characters exceeds the maximum length of 16383 characters for the UTF8 character set" <<< "$answer" ||
             { echo "FAIL: a literal of 16384 characters gave '$answer', not the README's message"; exit 1; } ;;
  esac
done

VELMO_CLIENT_HOST=127.0.0.1 VELMO_CLIENT_PORT=$port VELMO_CLIENT_DB=$db ISC_USER=SYSDBA ISC_PASSWORD=$password \
  VELMO_NODE_MODULES=$node_modules LC_ALL=C.UTF-8 \
  perl "$(dirname "$0")/clients/compare.pl" "$(dirname "$0")/clients/calls.json" \
       "$(dirname "$0")/clients/node_firebird.js" "$source/README.md"
stop_server
