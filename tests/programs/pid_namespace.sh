# Sourced first by the tests that hand a freed pid out again on purpose (ns_last_pid), with
# their arguments: reruns the test as the first process of a pid namespace of its own (with
# user namespaces), where whatever it leaves ends with it; skips it (status 77) where there is
# none.
if [ -z "${NX_PID_NAMESPACE_INSIDE:-}" ]; then
  if ! unshare -rpf --mount-proc true 2>/dev/null; then
    echo "SKIP: no pid namespace of its own (user namespaces are off)"
    exit 77
  fi
  exec unshare -rpf --mount-proc -- env NX_PID_NAMESPACE_INSIDE=1 "$0" "$@"
fi
