# What the tests of the instrument as scripts/run runs it (scripts/instrument-session) start
# with; sourced after `set -euo pipefail` by run_stop_test.sh and run_display_loss_test.sh with
# their arguments SOURCE_DIR NXAPP NXBOARDMANAGER and SESSION_TEST_NAME set (the name of the
# temporary instrument root; NX_SESSION_TEST_KEEP=1 keeps it). With SESSION_TEST_ROOT=spelled
# the root is named as a user may name one: relative, through a link, with "[", "]" and "*" in
# its name; with SESSION_TEST_ROOT=long its path has more than 100 characters.
source "$(dirname "$0")/vnc_test_network.sh"
top="$1" app="$2" manager="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
# In the sanitizer build NxApp's leak check ends the power-off: the full allocation stacks let
# it tell the libraries' own (Qt is built without frame pointers).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}fast_unwind_on_malloc=0"
for tool in dbus-daemon jq nc setsid ss; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
ip link set lo up

session_test_base="$(mktemp -d "/tmp/nx-$SESSION_TEST_NAME-test.XXXXXX")"
if [ "${SESSION_TEST_ROOT:-}" = spelled ]; then
  mkdir -p "$session_test_base/roots/x[1]root*"
  ln -s roots "$session_test_base/link"
  cd "$session_test_base"
  export NX_ROOT='link/x[1]root*'
elif [ "${SESSION_TEST_ROOT:-}" = long ]; then
  export NX_ROOT="$session_test_base/$(printf 'a-long-instrument-root-%.0s' 1 2 3 4 5)"
else
  export NX_ROOT="$session_test_base"
fi
work="$NX_ROOT/test"
mkdir -p "$work" "$NX_ROOT"/tmp/SD "$NX_ROOT"/tmp/USB "$NX_ROOT"/tmp/User_part/default_user_profile \
         "$NX_ROOT"/tmp/Monitor_part "$NX_ROOT"/opt "$NX_ROOT"/etc "$NX_ROOT"/var/lib/nxsim/power "$NX_ROOT"/run
leader=""
helpers=()
app_pid=""
session_test_cleanup() {
  if [ -n "$leader" ]; then
    kill -TERM -- "-$leader" 2>/dev/null || true
    wait "$leader" 2>/dev/null || true
  fi
  local p
  for p in $(awk '{ print $1 }' "$NX_ROOT/run/helpers.pid" 2>/dev/null) $app_pid "${helpers[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  # The bus's socket folder of a session killed outright, which a next run would have removed.
  (source "$top/scripts/instrument-session" && session_remove_bus_folder) 2>/dev/null || true
  [ -n "${NX_SESSION_TEST_KEEP:-}" ] || rm -rf "$session_test_base"
}
trap session_test_cleanup EXIT
unset DISPLAY NX_VNC_ADDRESS NX_VNC_PASSWORD QT_QPA_PLATFORM
export NX_VNC_PORT=5900 NX_SCPI_PORT=5025 NX_SCPI_ADDRESS=127.0.0.1
scpi() { (printf '%s\n' "$@"; sleep 1) | timeout 20 nc -q 1 127.0.0.1 "$NX_SCPI_PORT" | tr -d '\r'; }

# The session, a session leader of its own as a terminal's foreground job or a service is: its
# pid in `leader` is the process group a stop is signalled to; its output in session.log; the
# helpers' pids (bus, board manager, VNC server) in `helpers` and NxApp's in `app_pid` once
# NxApp's start-up is done. session_test_prefix (say, nohup) is what the session runs under.
session_test_prefix=()
session_test_start() {
  setsid "${session_test_prefix[@]}" bash -c 'set -euo pipefail; top="$1"; shift
                  source "$top/scripts/vnc-screen"; source "$top/scripts/instrument-session"
                  session_take_root; vnc_check_settings; session_run "$@"' session "$top" "$manager" "$app" \
    > "$work/session.log" 2>&1 < /dev/null &
  leader=$!
  for _ in $(seq 600); do
    grep -q "start-up done" "$work/session.log" && break
    kill -0 "$leader" 2>/dev/null || fail "the session ended at its start: $(tail -n 5 "$work/session.log")"
    sleep 0.5
  done
  grep -q "start-up done" "$work/session.log" || fail "NxApp did not start within 300 s"
  local entries
  mapfile -t entries < "$NX_ROOT/run/helpers.pid"
  [ "${#entries[@]}" -eq 4 ] || fail "not three helpers and NxApp: ${entries[*]}"
  helpers=("${entries[0]%% *}" "${entries[1]%% *}" "${entries[2]%% *}")
  app_pid="${entries[3]%% *}"
  [ "$(cat "/proc/$app_pid/comm")" = NxApp ] || fail "the last pid recorded is not NxApp's: ${entries[*]}"
}

# Waits at most 120 s for the session to end; its status in `session_status`.
session_test_wait() {
  for _ in $(seq 240); do kill -0 "$leader" 2>/dev/null || break; sleep 0.5; done
  kill -0 "$leader" 2>/dev/null && fail "$1: the session did not end within 120 s"
  session_status=0
  wait "$leader" || session_status=$?
  leader=""
}

# The ordered power-off was done: the shutdown status of a manual shutdown, the board off.
session_test_powered_off() {
  local document="$NX_ROOT/tmp/User_part/shutdownStatus.json"
  [ -s "$document" ] || fail "$1: no shutdown status written: $(tail -n 8 "$work/session.log")"
  [ "$(jq -r .PowerOffStatus.Value "$document")" = "Manual shutdown" ] ||
    fail "$1: not a manual shutdown: $(cat "$document")"
  [ "$(cat "$NX_ROOT/var/lib/nxsim/power/state")" = off ] || fail "$1: the board was not powered off"
}

session_test_helpers_gone() {
  local p
  for p in "${helpers[@]}"; do
    kill -0 "$p" 2>/dev/null && fail "$1: helper $p ($(cat "/proc/$p/comm" 2>/dev/null)) still runs"
  done
  [ ! -s "$NX_ROOT/run/helpers.pid" ] || fail "$1: helpers still listed"
}
