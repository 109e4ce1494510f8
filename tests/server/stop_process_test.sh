#!/bin/bash
# stop_process ends for certain what the server tests start: a process that
# ignores SIGTERM (as a server now and then lets one pass) is killed after
# the grace period, and one that heeds it stops at once. A stop_process that
# waits for ever fails here after a minute and a half instead of holding the run.
set -uo pipefail
fail() { echo "FAIL: $*"; exit 1; }
if [ "${1:-}" != inner ]; then
  pids=$(mktemp "${TMPDIR:-/tmp}/velmo-stop-process.XXXXXX")
  timeout -k 5 90 bash "$0" inner "$pids"
  status=$?
  # Whatever the run left behind (it ignores SIGTERM) is killed outright.
  [ -s "$pids" ] && kill -9 $(cat "$pids") 2> /dev/null
  rm -f "$pids"
  [ "$status" = 124 ] || [ "$status" = 137 ] && fail "stop_process did not return within 90 seconds"
  exit "$status"
fi
pids=$2
source "$(dirname "$0")/stop_process.sh"
alive() { case $(ps -o stat= -p "$1" 2> /dev/null) in ""|Z*) return 1 ;; *) return 0 ;; esac; }
ignores_term() { (( (0x$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status" 2> /dev/null || echo 0) >> 14) & 1 )); }

# An ignored signal stays ignored across exec: sleep itself ignores SIGTERM.
bash -c "trap '' TERM; exec sleep 600" &
stubborn=$!
sleep 600 &
heeding=$!
echo "$stubborn $heeding" > "$pids"
for _ in $(seq 1 50); do
  [ "$(cat "/proc/$stubborn/comm" 2> /dev/null)" = sleep ] && ignores_term "$stubborn" && break
  sleep 0.1
done
ignores_term "$stubborn" || fail "the stand-in server does not ignore SIGTERM"
kill -TERM "$stubborn"
sleep 0.5
alive "$stubborn" || fail "the stand-in server stopped at a SIGTERM it ignores"

stop_process "$stubborn" "$heeding"
alive "$stubborn" && fail "stop_process left a process that ignores SIGTERM running"
alive "$heeding" && fail "stop_process left a process running"
# With nothing to stop it returns at once.
stop_process || fail "stop_process with no process failed"
echo "stop_process: ended a process that ignores SIGTERM and one that heeds it"
