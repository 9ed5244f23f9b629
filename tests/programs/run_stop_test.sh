#!/usr/bin/env bash
# The instrument as scripts/run runs it (scripts/instrument-session: the private bus, the board
# manager, the VNC server, NxApp) stopped by SIGINT, SIGTERM and SIGHUP to its whole process
# group, as Ctrl+C, a closed terminal and a service manager do: NxApp powers off as with its
# power key (shutdown status written, profile saved, the board told) with the bus and the board
# manager still there, and the helpers end after it. A run killed outright leaves its helpers to
# the next run, which ends them.
# Usage: run_stop_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
set -euo pipefail
SESSION_TEST_NAME=stop
source "$(dirname "$0")/instrument_session_common.sh"
# In the sanitizer build NxApp's leak check ends the power-off: the full allocation stacks let
# it tell the libraries' own (Qt is built without frame pointers).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}fast_unwind_on_malloc=0"

stopped_by() {
  local sig="$1"
  rm -f "$NX_ROOT/tmp/User_part/shutdownStatus.json"
  echo on > "$NX_ROOT/var/lib/nxsim/power/state"
  session_test_start
  for _ in $(seq 60); do grep -q "remote control on 127.0.0.1 port 5025" "$work/session.log" && break; sleep 0.5; done
  grep -q "remote control on 127.0.0.1 port 5025" "$work/session.log" ||
    fail "the remote-control port is not named: $(grep '^run:' "$work/session.log")"
  touch "$work/before-stop"
  sleep 1
  kill "-$sig" -- "-$leader"
  session_test_wait "SIG$sig"
  [ "$session_status" -eq 0 ] || fail "SIG$sig: the session ended with $session_status: $(tail -n 5 "$work/session.log")"
  session_test_powered_off "SIG$sig"
  [ -n "$(find "$NX_ROOT/tmp/User_part" -path '*_profile/*' -type f -newer "$work/before-stop")" ] ||
    fail "SIG$sig: the profile was not saved"
  local text
  for text in "Not connected to D-Bus server" "backlight off not applied" "Dbus error" "Call failed"; do
    if grep -qF "$text" "$work/session.log"; then
      fail "SIG$sig: '$text' in the log: $(grep -F "$text" "$work/session.log" | head -n 3)"
    fi
  done
  session_test_helpers_gone "SIG$sig"
  echo "SIG$sig: powered off, helpers ended"
}

stopped_by INT
stopped_by TERM
stopped_by HUP

# Killed outright with its group: NxApp goes, the helpers in their own session stay; the next
# run ends them before it starts its own.
session_test_start
kill -KILL -- "-$leader"
wait "$leader" 2>/dev/null || true
leader=""
sleep 1
for p in "${helpers[@]}"; do kill -0 "$p" 2>/dev/null || fail "helper $p did not outlive the killed run"; done
old=("${helpers[@]}")
session_test_start
for p in "${old[@]}"; do kill -0 "$p" 2>/dev/null && fail "helper $p of the killed run still runs"; done
kill -TERM -- "-$leader"
session_test_wait "the run after the killed one"
[ "$session_status" -eq 0 ] || fail "the run after the killed one ended with $session_status"
echo "PASS"
