#!/usr/bin/env bash
# The instrument as scripts/run runs it (scripts/instrument-session: the private bus, the board
# manager, the VNC server, NxApp) stopped by SIGINT, SIGTERM and SIGHUP to its whole process
# group, as Ctrl+C, a closed terminal and a service manager do: NxApp powers off as with its
# power key (shutdown status written, profile saved, the board told) with the bus and the board
# manager still there, and the helpers end after it. A run killed outright (the script alone, or
# its group) holds no lock: the next run on the root powers its NxApp off in order, ends its
# helpers, and starts. Under nohup a hang-up leaves the run up. The root is named relatively,
# through a link, with "[1]" and "*" in its name: NxApp writes its system log there, and the
# runs after the killed ones find what they left.
# Usage: run_stop_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
set -euo pipefail
SESSION_TEST_NAME=stop
SESSION_TEST_ROOT=spelled
source "$(dirname "$0")/instrument_session_common.sh"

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
  [ -s "$NX_ROOT/tmp/User_part/Log/System_Events/System.log" ] || fail "SIG$sig: no system log written"
  for text in "operation 2048 failed" "lines lost after a write error"; do
    if grep -qF "$text" "$work/session.log"; then
      fail "SIG$sig: '$text' in the log: $(grep -F "$text" "$work/session.log" | head -n 3)"
    fi
  done
  echo "SIG$sig: powered off, helpers ended, the system log written"
}

stopped_by INT
stopped_by TERM
stopped_by HUP

# A trend recording runs, its campaign begun on the card; its folder in `campaign`.
trend_recording() {
  local state="" _
  touch "$work/before-trend"
  scpi "CONTrol:TREND:STATE QUICKstart" > /dev/null
  for _ in $(seq 40); do
    state="$(scpi "CONTrol:TREND:STATE?" | tail -n 1)"
    [ "$state" = RECORDING ] && break
    sleep 0.5
  done
  [ "$state" = RECORDING ] || fail "$1: no trend recording runs (state '$state')"
  campaign=""
  for _ in $(seq 60); do
    campaign="$(find "$NX_ROOT/tmp/SD" -name '*_start.trs' -newer "$work/before-trend" -printf '%h\n' 2>/dev/null | head -n1)"
    [ -n "$campaign" ] && break
    sleep 0.5
  done
  [ -n "$campaign" ] || fail "$1: the trend campaign has no start document"
}

# Every document of the campaign reads as JSON.
campaign_readable() {
  local f
  for f in "$campaign"/*.trs; do
    jq -e . "$f" > /dev/null || fail "$1: $(basename "$f") of the campaign does not read: $(head -c 300 "$f")"
  done
}

gone() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  stat="${stat##*) }"
  [ "${stat:0:1}" = Z ]
}

# The processes of the run, one a line: its session (the script, NxApp, the script's own
# children), the helpers in theirs.
run_processes() {
  local f stat p
  local -a fields
  for f in /proc/[0-9]*/stat; do
    # A read builtin's failed redirection is a plain failure under set -e, where a failed
    # $(< file) ends the shell: a process that ends during the scan is skipped.
    read -r stat 2>/dev/null < "$f" || continue
    read -r -a fields <<< "${stat##*) }"
    p="${f#/proc/}"
    # A process that ends as it is read leaves no fields.
    [ "${fields[3]:-}" != "$leader" ] || echo "${p%/stat}"
  done
  printf '%s\n' "${helpers[@]}"
}

# The processes whose descriptors name the root's lock file, compared exactly.
lock_holders() {
  local lock
  lock="$(realpath -e "$NX_ROOT/run/scripts-run.lock")"
  find /proc/[0-9]*/fd -maxdepth 1 -type l -printf '%l\t%p\n' 2>/dev/null |
    LOCK="$lock" awk -F'\t' '$1 == ENVIRON["LOCK"] { split($2, p, "/"); print p[3] }' | sort -u
}

# Killed outright, the script alone: NxApp goes on without it, recording; nothing holds the
# root's lock any more. The next run powers that NxApp off in order (the recording closed, the
# profile saved), then ends the helpers, then starts.
rm -f "$NX_ROOT/tmp/User_part/shutdownStatus.json"
echo on > "$NX_ROOT/var/lib/nxsim/power/state"
session_test_start
trend_recording "the script killed"
old_app="$app_pid"
mapfile -t old < <(run_processes)
[[ " ${old[*]} " == *" $leader "* && " ${old[*]} " == *" $old_app "* ]] ||
  fail "the run's processes are not found: ${old[*]}"
kill -KILL "$leader"
wait "$leader" 2>/dev/null || true
leader=""
sleep 1
gone "$old_app" && fail "NxApp did not outlive its killed script"
[ -z "$(lock_holders)" ] || fail "the root's lock outlived the killed script: held by $(lock_holders | tr '\n' ' ')"
mv "$work/session.log" "$work/killed-script.log"
touch "$work/before-restart"
# Under nohup: the run after it keeps to a hang-up (below).
session_test_prefix=(nohup)
session_test_start
session_test_prefix=()
grep -q "NxApp (pid $old_app) of a run killed outright still runs .*: powering it off first" "$work/session.log" ||
  fail "the orphaned NxApp was not named: $(grep '^run:' "$work/session.log")"
for p in "${old[@]}"; do gone "$p" || fail "process $p ($(cat "/proc/$p/comm" 2>/dev/null)) of the killed run still runs"; done
grep -q "NxCore::shutdown()" "$work/killed-script.log" || fail "the orphaned NxApp did not power off in order: $(tail -n 8 "$work/killed-script.log")"
grep -qE "profile [0-9]+ saved" "$work/killed-script.log" || fail "the orphaned NxApp did not save the profile"
# Nobody waits for the orphan's status: its memory errors are read from its log.
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/killed-script.log"; then
  fail "the orphaned NxApp's power-off: $(grep -m1 -A 12 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/killed-script.log")"
fi
stop="$(find "$campaign" -maxdepth 1 -name '*_stop.trs' | head -n1)"
[ -n "$stop" ] || fail "the campaign of the orphaned NxApp was not closed: $(ls "$campaign")"
jq -c '.StatusStop' "$stop" | grep -q Manual ||
  fail "the campaign was not stopped by hand at the power-off: $(jq -c . "$stop")"
campaign_readable "the script killed"
grep -q "message 3" "$work/session.log" && fail "the next run took the orphan's power-off for a sudden one"
echo "the script killed: its NxApp powered off in order by the next run, the campaign closed"

# That run, under nohup, is not stopped by a hang-up to its group: the script and NxApp keep
# the ignore they were started with.
hup_ignored() { [ $(( 0x$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status") & 1 )) -eq 1 ]; }
hup_ignored "$leader" || fail "the script under nohup does not ignore SIGHUP"
hup_ignored "$app_pid" || fail "NxApp under nohup does not ignore SIGHUP"
kill -HUP -- "-$leader"
sleep 2
kill -0 "$leader" 2>/dev/null || fail "the run under nohup ended on SIGHUP: $(tail -n 5 "$work/session.log")"
grep -q "termination requested" "$work/session.log" && fail "NxApp under nohup took SIGHUP as a stop"
[ -n "$(scpi '*IDN?')" ] || fail "NxApp under nohup does not answer after SIGHUP"
echo "nohup: SIGHUP to the group leaves the run up"

# Killed outright with its group (the nohup run, recording): NxApp goes with the script, the
# helpers in their own session stay; the next run ends them before it starts its own.
# The recording running at the ordered power-off was started again; else one is started.
campaign="$(find "$NX_ROOT/tmp/SD" -name '*_start.trs' -newer "$work/before-restart" -printf '%h\n' | head -n1)"
trend_state="$(scpi "CONTrol:TREND:STATE?" | tail -n 1)"
if [ "$trend_state" != RECORDING ] || [ -z "$campaign" ]; then trend_recording "the group killed"; fi
mapfile -t old < <(run_processes)
old_helpers=("${helpers[@]}")
kill -KILL -- "-$leader"
wait "$leader" 2>/dev/null || true
leader=""
sleep 1
for p in "${old_helpers[@]}"; do gone "$p" && fail "helper $p did not outlive the killed run"; done
[ -z "$(lock_holders)" ] || fail "the root's lock outlived the killed group: held by $(lock_holders | tr '\n' ' ')"
mv "$work/session.log" "$work/killed-group.log"
# Its remote-control port held by another program: NxApp runs without remote control, and the
# run says so, with the way to another port.
timeout 120 nc -l 127.0.0.1 "$NX_SCPI_PORT" < /dev/null > /dev/null 2>&1 &
holder=$!
for _ in $(seq 20); do [ -n "$(ss -Hltn "sport = :$NX_SCPI_PORT")" ] && break; sleep 0.1; done
session_test_start
for p in "${old[@]}"; do gone "$p" || fail "process $p ($(cat "/proc/$p/comm" 2>/dev/null)) of the killed run still runs"; done
grep -q "ending what a run killed outright left: pid ${old_helpers[2]} ${old_helpers[1]} ${old_helpers[0]}$" "$work/session.log" ||
  fail "the helpers were not ended last started first: $(grep '^run:' "$work/session.log")"
campaign_readable "the group killed"
for _ in $(seq 20); do grep -q "no port could be bound" "$work/session.log" && break; sleep 0.5; done
grep -q "no port could be bound" "$work/session.log" || fail "NxApp bound a port held by another program"
grep -q "^run: no remote control: port $NX_SCPI_PORT is in use by another program (nc, pid [0-9]*); .*set NX_SCPI_PORT to a free port" \
  "$work/session.log" || fail "the run did not say that the remote port is held: $(grep '^run:' "$work/session.log")"
grep -q "^run: remote control on" "$work/session.log" && fail "the run named a remote port NxApp does not listen on"
kill "$holder" 2>/dev/null || true
kill -TERM -- "-$leader"
session_test_wait "the run after the killed one"
[ "$session_status" -eq 0 ] || fail "the run after the killed one ended with $session_status"
session_test_powered_off "the run after the killed one"
session_test_helpers_gone "the run after the killed one"
echo "PASS"
