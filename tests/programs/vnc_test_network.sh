# Sourced first by the tests that start the VNC server of scripts/vnc-screen, with their
# arguments: without Xvnc the test is skipped (status 77); otherwise it reruns itself in a
# network namespace of its own (as root, or with user namespaces), so that its ports are free
# whatever runs beside it.
if ! command -v Xvnc >/dev/null 2>&1; then
  echo "SKIP: no VNC server (Debian package tigervnc-standalone-server; scripts/setup installs it)"
  exit 77
fi
if [ -z "${NX_VNC_TEST_INSIDE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -n -- env NX_VNC_TEST_INSIDE=1 "$0" "$@"
  fi
  exec unshare -rn -- env NX_VNC_TEST_INSIDE=1 "$0" "$@"
fi
