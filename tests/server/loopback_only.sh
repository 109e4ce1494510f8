# Sourced by the server tests: expect_loopback_only PORT fails the test unless
# what listens on PORT listens on 127.0.0.1 and nowhere else (a test server's
# SYSDBA password is known: it must not be reachable from the network);
# wait_for_loopback_port PORT LOG waits ten seconds at most for the server,
# then checks that, and fails with the server's log when nothing listens.
expect_loopback_only() {
  local listeners
  listeners=$(ss -ltnH "sport = :$1" | awk '{ print $4 }' | sort -u | tr '\n' ' ')
  [ "$listeners" = "127.0.0.1:$1 " ] || {
    echo "FAIL: the server listens on ${listeners:-nothing}, not on 127.0.0.1:$1 alone"
    exit 1
  }
}
wait_for_loopback_port() {
  for _ in $(seq 1 100); do
    if (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null; then
      expect_loopback_only "$1"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: no server on port $1"; cat "$2"; exit 1
}
