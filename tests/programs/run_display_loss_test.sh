#!/usr/bin/env bash
# NxApp whose X server (the VNC server of scripts/run) ends under it during a recording: no
# memory error (the sanitizers report none in the sanitizer build), the instrument powers off in
# order (shutdown status with the running recording, the board told) and NxApp ends with 1.
# Usage: run_display_loss_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
set -euo pipefail
SESSION_TEST_NAME=display-loss
source "$(dirname "$0")/instrument_session_common.sh"

session_test_start
xvnc="${helpers[2]}"
[ "$(cat "/proc/$xvnc/comm")" = Xvnc ] || fail "the third helper is not the VNC server"

# A trend recording runs while the display goes.
scpi "CONTrol:TREND:STATE QUICKstart" > /dev/null
state=""
for _ in $(seq 40); do
  state="$(scpi "CONTrol:TREND:STATE?" | tail -n 1)"
  [ "$state" = RECORDING ] && break
  sleep 0.5
done
[ "$state" = RECORDING ] || fail "no trend recording runs (state '$state')"
sleep 3

kill -KILL "$xvnc"
session_test_wait "the display gone"
log="$work/session.log"
for text in "ERROR: AddressSanitizer" "ERROR: LeakSanitizer" "runtime error:" "corrupted" "double free" \
            "free(): invalid" "Aborted"; do
  if grep -qF "$text" "$log"; then
    fail "'$text' after the display went: $(grep -F -m1 -A 12 "$text" "$log")"
  fi
done
[ "$session_status" -eq 1 ] || fail "NxApp ended with $session_status, not 1: $(tail -n 8 "$log")"
grep -q "The X11 connection broke" "$log" || fail "the display did not go as Qt reports it: $(tail -n 8 "$log")"
session_test_powered_off "the display gone"
[ "$(jq -r 'has("TrendProgRec")' "$NX_ROOT/tmp/User_part/shutdownStatus.json")" = true ] ||
  fail "the running trend recording is not kept: $(cat "$NX_ROOT/tmp/User_part/shutdownStatus.json")"
session_test_helpers_gone "the display gone"
echo "PASS"
