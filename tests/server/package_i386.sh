#!/bin/bash
# The README's 32-bit server path, for real: in a Debian 12 i386 root made
# with debootstrap (VELMO_I386_CHROOT, kept between runs), apt-get installs
# Debian's i386 firebird3.0-server and the i386 velmo package, then the
# README's server steps run there: the SYSDBA password set with the server
# stopped, the UdfAccess edit, the server started as the firebird user on a
# loopback port, both editions declared over TCP with the root's own isql-fb,
# a few calls in both editions and the tour. The machine's own Firebird
# folders are not touched. When debootstrap or the mirror cannot be had, the
# test fails.
set -euo pipefail
build=${VELMO_BUILD_DIR:?}
root=$(realpath -m "${VELMO_I386_CHROOT:?}")
mirror=${VELMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# Nothing of the 32-bit test engine's environment reaches the root.
unset FIREBIRD FIREBIRD_LOCK LD_LIBRARY_PATH LD_PRELOAD ISC_USER ISC_PASSWORD
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/stop_process.sh"
source "$(dirname "$0")/loopback_only.sh"

(cd "$build" && rm -f velmo_*.deb && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/velmo_*_i386.deb)
arch=$(dpkg-deb -f "$deb" Architecture)
depends=$(dpkg-deb -f "$deb" Depends)
[ "$arch" = i386 ] || fail "$deb is for $arch"
case "$depends" in *firebird3.0-server-core*libfbclient2*libib-util*) ;; *) fail "Depends: $depends";; esac

# Runs from several build trees take turns on the one root.
mkdir -p "$(dirname "$root")"
exec 8> "$root.lock"
flock -w 1800 8 || fail "another run kept $root.lock for 30 minutes"

# A command in the root with a clean environment; no lock descriptor reaches it.
in_root() { chroot "$@" 8>&- 9>&-; }
run() { in_root "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
processes_in_root() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2> /dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
server_pid=
cleanup() {
  [ -z "$server_pid" ] || stop_process "$server_pid"
  server_pid=
  # shellcheck disable=SC2046
  stop_process $(processes_in_root)
  unmount_in_root
}
# /proc of a run, or /proc and /sys of an interrupted debootstrap; the deepest first.
unmount_in_root() {
  local m
  for m in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$m" || umount -l "$m"
  done
}
trap cleanup EXIT

# An interrupted run may have left its server and its /proc behind.
cleanup

if [ ! -e "$root/.velmo-debootstrap-done" ]; then
  command -v debootstrap > /dev/null || fail "debootstrap is not installed (scripts/setup_i386.sh installs it)"
  [ -z "$(awk -v r="$root/" 'index($2, r) == 1' /proc/mounts)" ] || fail "something is still mounted in $root"
  rm -rf --one-file-system "$root"
  echo "package_i386: debootstrap of Debian 12 i386 into $root from $mirror"
  debootstrap --variant=minbase --arch=i386 bookworm "$root" "$mirror" > "$build/debootstrap.log" 2>&1 ||
    { tail -30 "$build/debootstrap.log"; fail "debootstrap of bookworm i386 from $mirror failed (see $build/debootstrap.log)"; }
  # No init system here: package scripts must not start services.
  printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  touch "$root/.velmo-debootstrap-done"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"

# The README's install: Debian's server, then the package from its file.
if ! run dpkg-query -W -f='${Status}' firebird3.0-server 2> /dev/null | grep -q 'install ok installed'; then
  { run apt-get update && run apt-get install -y firebird3.0-server; } > "$build/apt_i386.log" 2>&1 ||
    { tail -30 "$build/apt_i386.log"; fail "apt-get install firebird3.0-server failed in the i386 root"; }
fi
[ "$(run dpkg-query -W -f='${Architecture}' firebird3.0-server-core)" = i386 ] || fail "the root's engine is no i386 package"
# Debian's firebird.conf as shipped, so that every run applies the README's edit to it.
pristine=$root/var/lib/velmo-test/firebird.conf.debian
[ -e "$pristine" ] || { mkdir -p "$(dirname "$pristine")"; cp "$root/etc/firebird/3.0/firebird.conf" "$pristine"; }
cp "$pristine" "$root/etc/firebird/3.0/firebird.conf"
# The last run's velmo goes first, so this run's package is installed afresh.
if run dpkg-query -W -f='${Status}' velmo 2> /dev/null | grep -q 'install ok installed'; then
  run apt-get remove -y velmo > "$build/apt_i386.log" 2>&1 || { cat "$build/apt_i386.log"; fail "apt-get remove velmo failed"; }
fi
rm -rf "$root/tmp/velmo-package" "$root/tmp/firebird"
mkdir -p "$root/tmp/velmo-package"
cp "$deb" "$root/tmp/velmo-package/"
debname=$(basename "$deb")
run sh -c "cd /tmp/velmo-package && apt-get install -y ./$debname" > "$build/apt_i386.log" 2>&1 ||
  { cat "$build/apt_i386.log"; fail "apt-get install ./$debname failed in the i386 root"; }
fb=$root/usr/lib/i386-linux-gnu/firebird/3.0
for f in "$fb/UDF/velmo_udf.so" "$fb/plugins/udr/libvelmo_udr.so" "$root/usr/share/velmo/sql/velmo.sql" \
         "$root/usr/share/velmo/sql/velmo_udr.sql" "$root/usr/share/velmo/docs/tour.sql"; do
  [ -f "$f" ] || fail "the package installed no ${f#"$root"}"
done

# README step 3, the server stopped: SYSDBA's password, as the firebird user.
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
run runuser -u firebird -- sh -c "echo \"CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp;\" | isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb" ||
  fail "setting SYSDBA's password failed"
run sed -i "s|^ISC_PASSWORD=.*|ISC_PASSWORD=$password|" /etc/firebird/3.0/SYSDBA.password
grep -qx "ISC_PASSWORD=$password" "$root/etc/firebird/3.0/SYSDBA.password" || fail "the README's sed did not set ISC_PASSWORD"
# Step 4: the UDF folder.
run sed -i -E 's|^[[:space:]]*UdfAccess[[:space:]]*=.*|UdfAccess = Restrict UDF|' /etc/firebird/3.0/firebird.conf
[ "$(grep -cE '^[[:space:]]*UdfAccess' "$root/etc/firebird/3.0/firebird.conf")" = 1 ] &&
  grep -qx 'UdfAccess = Restrict UDF' "$root/etc/firebird/3.0/firebird.conf" || fail "the README's sed did not set UdfAccess"

# Step 5 without an init system: the server itself as the firebird user, on a
# free loopback port of the machine (the root shares its network).
for _ in $(seq 1 50); do
  port=$(( 20000 + RANDOM % 20000 ))
  (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null || break
done
# Loopback only, on the port of the configuration: Debian's active
# "RemoteBindAddress = localhost" is changed, and the server is started
# without -p, which would listen on every interface whatever the file says.
conf=$root/etc/firebird/3.0/firebird.conf
sed -i -E 's|^[[:space:]]*RemoteBindAddress[[:space:]]*=.*|RemoteBindAddress = 127.0.0.1|' "$conf"
grep -qE '^[[:space:]]*RemoteBindAddress' "$conf" || echo "RemoteBindAddress = 127.0.0.1" >> "$conf"
sed -i -E '/^[[:space:]]*RemoteServicePort[[:space:]]*=/d' "$conf"
echo "RemoteServicePort = $port" >> "$conf"
ids=$(awk -F: '$1 == "firebird" { print $3 ":" $4 }' "$root/etc/passwd")
[ -n "$ids" ] || fail "the root has no firebird user"
rm -f "$root/var/lib/firebird/3.0/data/velmo_package.fdb"
# chroot and env exec the server, so $! is the server and is stopped by its pid.
chroot --userspec="$ids" --groups="${ids#*:}" "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/ \
  /usr/sbin/firebird > "$build/server_i386.log" 2>&1 8>&- 9>&- &
server_pid=$!
for _ in $(seq 1 100); do
  (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null && break
  kill -0 "$server_pid" 2> /dev/null || { cat "$build/server_i386.log"; fail "the i386 server stopped at start"; }
  sleep 0.1
done
(exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null || { cat "$build/server_i386.log"; fail "the i386 server did not listen on $port"; }
expect_loopback_only "$port"

# Step 6 over TCP with the root's isql-fb.
db="127.0.0.1/$port:/var/lib/firebird/3.0/data/velmo_package.fdb"
client() { run isql-fb -q -b -user SYSDBA -password "$password" "$@"; }
echo "CREATE DATABASE '$db' DEFAULT CHARACTER SET UTF8;" | client
for script in velmo.sql velmo_udr.sql; do
  out=$(client -i "/usr/share/velmo/sql/$script" "$db" 2>&1) || fail "$script over TCP: $out"
done
answer=$(printf '%s\n' 'SET HEADING OFF;' "SELECT version() || '|' || VELMO.VERSION()
  || '|' || CAST(CAST(addday(TIMESTAMP '2009-02-27 10:00:00', 2) AS DATE) AS VARCHAR(10))
  || '|' || CAST(CAST(VELMO.ADDDAY(TIMESTAMP '2009-02-27 10:00:00', 2) AS DATE) AS VARCHAR(10))
  || '|' || vm_reverse('velmo') || '|' || VELMO.REVERSE('velmo')
  || '|' || uuid4() || '|' || VELMO.UUID4() FROM rdb\$database;" | client "$db" 2>&1 | tr -d ' \n')
hex='[0-9A-Fa-f]'
uuid4="$hex{8}-$hex{4}-4$hex{3}-[89abAB]$hex{3}-$hex{12}"
[[ $answer =~ ^velmo20090128a\|velmo20090128a\|2009-03-01\|2009-03-01\|omlev\|omlev\|($uuid4)\|($uuid4)$ ]] ||
  fail "the calls in both editions answered: $answer"
[ "${BASH_REMATCH[1]}" != "${BASH_REMATCH[2]}" ] || fail "both editions gave the same UUID: $answer"
out=$(client -ch UTF8 -i /usr/share/velmo/docs/tour.sql "$db" 2>&1) || fail "the tour failed: $out"
for want in "velmo 20090128a" "2009-02-28"; do
  grep -qF "$want" <<< "$out" || { echo "$out"; fail "the tour's answers lack '$want'"; }
done

stop_process "$server_pid"
server_pid=
left=$(processes_in_root)
[ -z "$left" ] || fail "processes still run in the root: $(ps -o pid,user,args -p "$(echo $left | tr ' ' ,)")"
echo "package_i386: $debname ($depends) installed with apt-get into Debian 12 i386 beside" \
  "firebird3.0-server $(run dpkg-query -W -f='${Version}' firebird3.0-server); both editions declared and answering over TCP on port $port"
