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
    exec unshare -nm -- env NX_VNC_TEST_INSIDE=1 "$0" "$@"
  fi
  exec unshare -rnm -- env NX_VNC_TEST_INSIDE=1 "$0" "$@"
fi
# Its display's socket is in the namespace, so the server of every such test beside it takes
# display 0 too, and the keymap each compiles at its start is written under that number: two
# starting at once removed each other's ("XKB: Failed to compile keymap"). The socket folder and
# the keymap folder are the test's own.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
for nx_folder in /tmp/.X11-unix /var/lib/xkb; do
  [ -d "$nx_folder" ] || continue
  mount -t tmpfs -o mode=1777 nx-vnc-test "$nx_folder" ||
    echo "note: $nx_folder is shared: a VNC server starting beside this one may fail" >&2
done
unset nx_folder
