# Sourced by the server tests: stop_process PID... ends each process for
# certain. A server now and then lets a SIGTERM pass and goes on serving, so
# whatever still runs ten seconds after the SIGTERM is killed outright.
stop_process() {
  local pid alive
  [ $# -gt 0 ] || return 0
  kill "$@" 2> /dev/null || true
  for _ in $(seq 1 100); do
    alive=
    for pid in "$@"; do
      case $(ps -o stat= -p "$pid" 2> /dev/null) in ""|Z*) ;; *) alive=1 ;; esac
    done
    [ -n "$alive" ] || break
    sleep 0.1
  done
  kill -9 "$@" 2> /dev/null || true
  for pid in "$@"; do wait "$pid" 2> /dev/null || true; done
  return 0
}
