#!/usr/bin/env bash
# The instrument as scripts/run runs it (scripts/instrument-session: the private bus, the board
# manager, the VNC server, NxApp) stopped by SIGINT, SIGTERM and SIGHUP to its whole process
# group, as Ctrl+C, a closed terminal and a service manager do: NxApp powers off as with its
# power key (shutdown status written, profile saved, the board told) with the bus and the board
# manager still there, and the helpers end after it. A run killed outright leaves its helpers to
# the next run, which ends them.
# Usage: run_stop_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
# Runs in a network namespace of its own (as root, or with user namespaces).
set -euo pipefail
if ! command -v Xvnc >/dev/null 2>&1; then
  echo "SKIP: no VNC server (Debian package tigervnc-standalone-server; scripts/setup installs it)"
  exit 77
fi
if [ -z "${NX_STOP_TEST_INSIDE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -n -- env NX_STOP_TEST_INSIDE=1 "$0" "$@"
  fi
  exec unshare -rn -- env NX_STOP_TEST_INSIDE=1 "$0" "$@"
fi
top="$1" app="$2" manager="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dbus-daemon jq setsid ss; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
ip link set lo up

export NX_ROOT="$(mktemp -d /tmp/nx-stop-test.XXXXXX)"
work="$NX_ROOT/test"
mkdir -p "$work" "$NX_ROOT"/tmp/SD "$NX_ROOT"/tmp/USB "$NX_ROOT"/tmp/User_part/default_user_profile \
         "$NX_ROOT"/tmp/Monitor_part "$NX_ROOT"/opt "$NX_ROOT"/etc "$NX_ROOT"/var/lib/nxsim "$NX_ROOT"/run
leader=""
cleanup() {
  if [ -n "$leader" ]; then
    kill -TERM -- "-$leader" 2>/dev/null || true
    wait "$leader" 2>/dev/null || true
  fi
  local p
  for p in $(cat "$NX_ROOT/run/helpers.pid" 2>/dev/null) $(cat "$work/old-helpers" 2>/dev/null); do
    kill "$p" 2>/dev/null || true
  done
  [ -n "${NX_STOP_TEST_KEEP:-}" ] || rm -rf "$NX_ROOT"
}
trap cleanup EXIT
unset DISPLAY NX_VNC_ADDRESS NX_VNC_PASSWORD QT_QPA_PLATFORM
export NX_VNC_PORT=5900 NX_SCPI_PORT=5025 NX_SCPI_ADDRESS=127.0.0.1
# In the sanitizer build NxApp's leak check ends the power-off: the full allocation stacks let
# it tell the libraries' own (Qt is built without frame pointers).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}fast_unwind_on_malloc=0"

# A session leader of its own, as a terminal's foreground job or a service is: its pid is the
# process group that the stop is signalled to.
start() {
  setsid bash -c 'set -euo pipefail; top="$1"; shift
                  source "$top/scripts/vnc-screen"; source "$top/scripts/instrument-session"
                  session_end_leftovers; vnc_check_settings; session_run "$@"' session "$top" "$manager" "$app" \
    > "$work/session.log" 2>&1 < /dev/null &
  leader=$!
  for _ in $(seq 240); do
    grep -q "start-up done" "$work/session.log" && break
    kill -0 "$leader" 2>/dev/null || fail "the session ended at its start: $(tail -n 5 "$work/session.log")"
    sleep 0.5
  done
  grep -q "start-up done" "$work/session.log" || fail "NxApp did not start within 120 s"
  for _ in $(seq 60); do
    grep -q "remote control on 127.0.0.1 port 5025" "$work/session.log" && break
    sleep 0.5
  done
  grep -q "remote control on 127.0.0.1 port 5025" "$work/session.log" ||
    fail "the remote-control port is not named: $(grep '^run:' "$work/session.log")"
  mapfile -t helpers < "$NX_ROOT/run/helpers.pid"
  [ "${#helpers[@]}" -eq 3 ] || fail "not three helpers: ${helpers[*]}"
}

stopped_by() {
  local sig="$1" status=0
  rm -f "$NX_ROOT/tmp/User_part/shutdownStatus.json"
  mkdir -p "$NX_ROOT/var/lib/nxsim/power"
  echo on > "$NX_ROOT/var/lib/nxsim/power/state"
  start
  touch "$work/before-stop"
  sleep 1
  kill "-$sig" -- "-$leader"
  for _ in $(seq 180); do kill -0 "$leader" 2>/dev/null || break; sleep 0.5; done
  kill -0 "$leader" 2>/dev/null && fail "SIG$sig: the session did not end within 90 s"
  wait "$leader" || status=$?
  leader=""
  [ "$status" -eq 0 ] || fail "SIG$sig: the session ended with $status: $(tail -n 5 "$work/session.log")"
  local document="$NX_ROOT/tmp/User_part/shutdownStatus.json"
  [ -s "$document" ] || fail "SIG$sig: no shutdown status written"
  [ "$(jq -r .PowerOffStatus.Value "$document")" = "Manual shutdown" ] ||
    fail "SIG$sig: the shutdown status is not a manual shutdown: $(cat "$document")"
  [ -n "$(find "$NX_ROOT/tmp/User_part" -path '*_profile/*' -type f -newer "$work/before-stop")" ] ||
    fail "SIG$sig: the profile was not saved"
  [ "$(cat "$NX_ROOT/var/lib/nxsim/power/state")" = off ] || fail "SIG$sig: the board was not powered off"
  local text
  for text in "Not connected to D-Bus server" "backlight off not applied" "Dbus error" "Call failed"; do
    if grep -qF "$text" "$work/session.log"; then
      fail "SIG$sig: '$text' in the log: $(grep -F "$text" "$work/session.log" | head -n 3)"
    fi
  done
  local p
  for p in "${helpers[@]}"; do
    kill -0 "$p" 2>/dev/null && fail "SIG$sig: helper $p ($(cat "/proc/$p/comm" 2>/dev/null)) still runs"
  done
  [ ! -s "$NX_ROOT/run/helpers.pid" ] || fail "SIG$sig: helpers still listed"
  cp "$work/session.log" "$work/session-$sig.log"
  echo "SIG$sig: powered off, helpers ended"
}

stopped_by INT
stopped_by TERM
stopped_by HUP

# Killed outright with its group: NxApp goes, the helpers in their own session stay; the next
# run ends them before it starts its own.
start
printf '%s\n' "${helpers[@]}" > "$work/old-helpers"
kill -KILL -- "-$leader"
wait "$leader" 2>/dev/null || true
leader=""
sleep 1
for p in "${helpers[@]}"; do kill -0 "$p" 2>/dev/null || fail "helper $p did not outlive the killed run"; done
old=("${helpers[@]}")
start
for p in "${old[@]}"; do kill -0 "$p" 2>/dev/null && fail "helper $p of the killed run still runs"; done
rm -f "$work/old-helpers"
kill -TERM -- "-$leader"
wait "$leader" || fail "the run after the killed one did not end cleanly"
leader=""
echo "PASS"
