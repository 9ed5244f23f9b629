#!/usr/bin/env bash
# NxApp whose X server (the VNC server of scripts/run) ends under it during a recording: no
# memory error (the sanitizers report none in the sanitizer build), the instrument powers off in
# order (shutdown status with the running recording, the board told) and NxApp ends with 1.
# Usage: run_display_loss_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
# Runs in a network namespace of its own (as root, or with user namespaces).
set -euo pipefail
if ! command -v Xvnc >/dev/null 2>&1; then
  echo "SKIP: no VNC server (Debian package tigervnc-standalone-server; scripts/setup installs it)"
  exit 77
fi
if [ -z "${NX_LOSS_TEST_INSIDE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -n -- env NX_LOSS_TEST_INSIDE=1 "$0" "$@"
  fi
  exec unshare -rn -- env NX_LOSS_TEST_INSIDE=1 "$0" "$@"
fi
top="$1" app="$2" manager="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dbus-daemon jq nc setsid; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
ip link set lo up

export NX_ROOT="$(mktemp -d /tmp/nx-display-loss-test.XXXXXX)"
work="$NX_ROOT/test"
mkdir -p "$work" "$NX_ROOT"/tmp/SD "$NX_ROOT"/tmp/USB "$NX_ROOT"/tmp/User_part/default_user_profile \
         "$NX_ROOT"/tmp/Monitor_part "$NX_ROOT"/opt "$NX_ROOT"/etc "$NX_ROOT"/var/lib/nxsim/power "$NX_ROOT"/run
leader=""
cleanup() {
  if [ -n "$leader" ]; then
    kill -TERM -- "-$leader" 2>/dev/null || true
    wait "$leader" 2>/dev/null || true
  fi
  local p
  for p in $(cat "$NX_ROOT/run/helpers.pid" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
  [ -n "${NX_LOSS_TEST_KEEP:-}" ] || rm -rf "$NX_ROOT"
}
trap cleanup EXIT
unset DISPLAY NX_VNC_ADDRESS NX_VNC_PASSWORD QT_QPA_PLATFORM
export NX_VNC_PORT=5900 NX_SCPI_PORT=5025 NX_SCPI_ADDRESS=127.0.0.1
scpi() { (printf '%s\n' "$@"; sleep 1) | timeout 20 nc -q 1 127.0.0.1 "$NX_SCPI_PORT" | tr -d '\r'; }

# The instrument as scripts/run runs it, in a session of its own.
setsid bash -c 'set -euo pipefail; top="$1"; shift
                source "$top/scripts/vnc-screen"; source "$top/scripts/instrument-session"
                session_end_leftovers; vnc_check_settings; session_run "$@"' session "$top" "$manager" "$app" \
  > "$work/session.log" 2>&1 < /dev/null &
leader=$!
for _ in $(seq 600); do
  grep -q "start-up done" "$work/session.log" && break
  kill -0 "$leader" 2>/dev/null || fail "the session ended at its start: $(tail -n 5 "$work/session.log")"
  sleep 0.5
done
grep -q "start-up done" "$work/session.log" || fail "NxApp did not start within 300 s"
mapfile -t helpers < "$NX_ROOT/run/helpers.pid"
[ "${#helpers[@]}" -eq 3 ] || fail "not three helpers: ${helpers[*]}"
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
status=0
for _ in $(seq 240); do kill -0 "$leader" 2>/dev/null || break; sleep 0.5; done
kill -0 "$leader" 2>/dev/null && fail "NxApp did not end within 120 s of its display"
wait "$leader" || status=$?
leader=""
log="$work/session.log"
for text in "ERROR: AddressSanitizer" "ERROR: LeakSanitizer" "runtime error:" "corrupted" "double free" \
            "free(): invalid" "Aborted"; do
  if grep -qF "$text" "$log"; then
    fail "'$text' after the display went: $(grep -F -m1 -A 12 "$text" "$log")"
  fi
done
[ "$status" -eq 1 ] || fail "NxApp ended with $status, not 1: $(tail -n 8 "$log")"
grep -q "The X11 connection broke" "$log" || fail "the display did not go as Qt reports it: $(tail -n 8 "$log")"
document="$NX_ROOT/tmp/User_part/shutdownStatus.json"
[ -s "$document" ] || fail "no shutdown status written: $(tail -n 8 "$log")"
[ "$(jq -r .PowerOffStatus.Value "$document")" = "Manual shutdown" ] || fail "not a manual shutdown: $(cat "$document")"
[ "$(jq -r 'has("TrendProgRec")' "$document")" = true ] || fail "the running trend recording is not kept: $(cat "$document")"
[ "$(cat "$NX_ROOT/var/lib/nxsim/power/state")" = off ] || fail "the board was not powered off"
for p in "${helpers[@]}"; do
  kill -0 "$p" 2>/dev/null && fail "helper $p still runs"
done
echo "PASS"
