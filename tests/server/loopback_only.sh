# Sourced by the server tests: expect_loopback_only PORT fails the test unless
# what listens on PORT listens on 127.0.0.1 and nowhere else (a test server's
# SYSDBA password is known: it must not be reachable from the network).
expect_loopback_only() {
  local listeners
  listeners=$(ss -ltnH "sport = :$1" | awk '{ print $4 }' | sort -u | tr '\n' ' ')
  [ "$listeners" = "127.0.0.1:$1 " ] || {
    echo "FAIL: the server listens on ${listeners:-nothing}, not on 127.0.0.1:$1 alone"
    exit 1
  }
}
