# Sourced by the server tests after they take the lock: the packaged Firebird 3 server run as the
# firebird user from a private root (Debian's firebird.conf with the README's
# UdfAccess edit, a copy of the security database, its own lock folder) on a
# loopback port, so the machine's own configuration and SYSDBA password stay
# untouched. Sets work, root, port, password; defines as_firebird, start_server,
# wait_for_port, stop_server, client and ask (one query, its answer without blanks).
# With VELMO_PRIVATE_MODULES set to a build folder, the root serves that build's
# velmo_udf.so and libvelmo_udr.so from folders of its own instead of the
# packaged ones, so nothing is installed into the live folders.
fb=${VELMO_FIREBIRD_ROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
# isql-fb reads piped text in the locale's character set, whatever the caller's.
export LC_ALL=C.UTF-8
work=$(mktemp -d /tmp/velmo-server.XXXXXX)
server_pid=
cleanup_private_server() {
  [ -n "$server_pid" ] && stop_server
  rm -rf "$work"
}
trap cleanup_private_server EXIT
root=$work/root
mkdir -p "$root" "$work/lock" "$work/data"
cp /etc/firebird/3.0/firebird.conf "$root/firebird.conf"
# The README's command for Debian's file: the active "UdfAccess = None" line is changed, not added to.
sed -i -E 's|^[[:space:]]*UdfAccess[[:space:]]*=.*|UdfAccess = Restrict UDF|' "$root/firebird.conf"
# A loopback port nothing listens on yet (servers of other runs among them).
for _ in $(seq 1 50); do
  port=$(( 20000 + RANDOM % 20000 ))
  (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null || break
done
# Loopback only, on the port of the configuration: Debian's file has an active
# "RemoteBindAddress = localhost", which is changed with the README's step 5
# sed, not followed by a second line. The server is started without -p, which would listen on every
# interface whatever the file says.
sed -i -E 's|^[[:space:]]*RemoteBindAddress[[:space:]]*=.*|RemoteBindAddress = 127.0.0.1|' "$root/firebird.conf"
grep -qE '^[[:space:]]*RemoteBindAddress' "$root/firebird.conf" || echo "RemoteBindAddress = 127.0.0.1" >> "$root/firebird.conf"
sed -i -E '/^[[:space:]]*RemoteServicePort[[:space:]]*=/d' "$root/firebird.conf"
cat >> "$root/firebird.conf" <<CONF
SecurityDatabase = $work/security3.fdb
RemoteServicePort = $port
CONF
if [ -n "${VELMO_PRIVATE_MODULES:-}" ]; then
  mkdir -p "$root/UDF" "$root/udr"
  cp "$VELMO_PRIVATE_MODULES/udf/velmo_udf.so" "$root/UDF/"
  # A relative UDF folder counts from the packaged root, not from FIREBIRD.
  sed -i -E "s|^UdfAccess = Restrict UDF\$|UdfAccess = Restrict $root/UDF|" "$root/firebird.conf"
  cp "$VELMO_PRIVATE_MODULES/udr/libvelmo_udr.so" "$root/udr/"
  sed "s|^\([[:space:]]*path[[:space:]]*=\).*|\1 $root/udr|" "$fb/plugins.conf" > "$root/plugins.conf"
  grep -q "path = $root/udr" "$root/plugins.conf" || { echo "FAIL: no UDR path in $fb/plugins.conf"; exit 1; }
  for item in plugins firebird.msg; do ln -s "$fb/$item" "$root/$item"; done
else
  for item in plugins plugins.conf firebird.msg UDF; do ln -s "$fb/$item" "$root/$item"; done
fi
cp -r "$fb/intl" "$root/intl"
cp /var/lib/firebird/3.0/system/security3.fdb "$work/security3.fdb"
chown -R firebird:firebird "$work"
chmod 700 "$work"

as_firebird() { runuser -u firebird -- env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" "$@"; }

password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
  as_firebird isql-fb -q -b -user SYSDBA "$work/security3.fdb"
# The README's update of SYSDBA.password, on a copy of the machine's file.
cp /etc/firebird/3.0/SYSDBA.password "$work/SYSDBA.password"
sed -i "s|^ISC_PASSWORD=.*|ISC_PASSWORD=$password|" "$work/SYSDBA.password"
grep -qx "ISC_PASSWORD=$password" "$work/SYSDBA.password" || { echo "FAIL: the README's sed did not set ISC_PASSWORD"; exit 1; }

# setpriv execs the server, so $! is the server itself and a kill stops it; the
# server does not inherit the lock, which a left-over server would hold forever.
# The port comes from RemoteServicePort: a -p option would listen on every address.
start_server() {
  setpriv --reuid=firebird --regid=firebird --init-groups \
    env FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" /usr/sbin/firebird >> "$work/server.log" 2>&1 9>&- &
  server_pid=$!
  wait_for_port
}
# Waits for the server's port, which must be 127.0.0.1's alone.
wait_for_port() { wait_for_loopback_port "$port" "$work/server.log"; }
source "$(dirname "${BASH_SOURCE[0]}")/stop_process.sh"
source "$(dirname "${BASH_SOURCE[0]}")/loopback_only.sh"
stop_server() {
  stop_process "$server_pid"
  server_pid=
}
client() { ISC_USER=SYSDBA ISC_PASSWORD="$password" isql-fb -q -b "$@"; }
ask() { printf 'SET HEADING OFF;\n%s\n' "$2" | client "$1" 2>&1 | tr -d ' \n'; }
