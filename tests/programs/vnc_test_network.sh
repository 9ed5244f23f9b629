# Sourced first by the tests that start the VNC server of scripts/vnc-screen, with their
# arguments: without Xvnc the test is skipped (status 77); otherwise it reruns itself in a
# network namespace of its own (as root, or with user namespaces), so that its ports are free
# whatever runs beside it.
if ! command -v Xvnc >/dev/null 2>&1; then
  echo "SKIP: no VNC server (Debian package tigervnc-standalone-server; scripts/setup installs it)"
  exit 77
fi
if [ -z "${NX_VNC_TEST_INSIDE:-}" ]; then
  # The mount namespace it leaves: only a new one gets the private folders below.
  outer="$(readlink /proc/self/ns/mnt)"
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -nm -- env NX_VNC_TEST_INSIDE=1 NX_VNC_TEST_OUTER_MOUNTS="$outer" "$0" "$@"
  fi
  exec unshare -rnm -- env NX_VNC_TEST_INSIDE=1 NX_VNC_TEST_OUTER_MOUNTS="$outer" "$0" "$@"
fi
# Its display's socket is in the namespace, so the server of every such test beside it takes
# display 0 too, and the keymap each compiles at its start is written under that number: two
# starting at once removed each other's ("XKB: Failed to compile keymap"). The keymap folder and
# the socket folder are the test's own. A missing socket folder is left to the server to make,
# as before: the clients reach it by its socket in the namespace.
if [ -n "${NX_VNC_TEST_OUTER_MOUNTS:-}" ] && [ "$(readlink /proc/self/ns/mnt)" != "$NX_VNC_TEST_OUTER_MOUNTS" ]; then
  for nx_folder in /var/lib/xkb /tmp/.X11-unix; do
    if [ -d "$nx_folder" ]; then
      mount -t tmpfs -o mode=1777 nx-vnc-test "$nx_folder" ||
        echo "note: $nx_folder is shared: a VNC server starting beside this one may fail" >&2
    elif [ "$nx_folder" = /var/lib/xkb ]; then
      echo "note: no $nx_folder: the keymaps go to the shared /tmp, a VNC server starting beside this one may fail" >&2
    fi
  done
  unset nx_folder
fi
