#!/usr/bin/env bash
# scripts/run refuses an instrument root that another run holds, before it builds anything. A
# lock held without its script (the processes of a killed run of an older script kept it) is
# the killed run's: its instrument programs are ended and the root taken; a lock held by any
# other program is refused, the program left alone.
set -uo pipefail
top="$1"
root="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$root/run"
lock="$root/run/scripts-run.lock"

# Held by a run whose script runs (this one).
exec 9<>"$lock"
flock -n 9 || fail "cannot take the lock"
echo "$$" > "$lock"
out="$(NX_ROOT="$root" DISPLAY=:nx-test timeout 60 "$top/scripts/run" 2>&1)"
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[[ "$out" == *"is in use by another scripts/run (pid $$)"* ]] || fail "no refusal naming the running one"
[[ "$out" != *"run: building"* ]] || fail "it went on to build"
exec 9>&-

# A run's script, killed, leaves PROGRAM... holding its lock (started as an older script did,
# with the descriptor); the pid of the holder in `holder`.
killed_run_leaves() {
  ( exec 9<>"$lock"
    flock -n 9 || exit 1
    echo "$BASHPID" > "$lock"
    "$@" < /dev/null > /dev/null 2>&1 &
    echo $! > "$root/holder" ) || fail "cannot take the lock"
  holder="$(cat "$root/holder")"
  pids+=("$holder")
}
take_root() {
  NX_ROOT="$root" timeout 60 bash -c 'set -euo pipefail; top="$1"; source "$top/scripts/instrument-session"
                           session_take_root; echo "taken by $$"; cat "$NX_ROOT/run/scripts-run.lock"' \
    take "$top" 2>&1
}

# Held by the bus of such a run: ended, the root taken.
sed "s/@NX_BUS_USER@/$(id -un)/" "$top/platform/sim/nx-system-bus.conf" > "$root/run/bus.conf"
killed_run_leaves env NX_ROOT="$root" setsid dbus-daemon --config-file="$root/run/bus.conf" \
  --address="unix:path=$root/run/bus" --nofork --nopidfile
for _ in $(seq 50); do [ -S "$root/run/bus" ] && break; sleep 0.1; done
[ -S "$root/run/bus" ] || fail "the bus did not start"
out="$(take_root)"
status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "a lock left to a killed run's bus was refused ($status)"
[[ "$out" == *"ending what a run killed outright left: pid $holder"* ]] || fail "the bus was not named"
taker="$(sed -n 's/^taken by //p' <<< "$out")"
[[ "$out" == *$'\n'"$taker "[0-9]* ]] || fail "the lock file does not name the run that took it"
for _ in $(seq 20); do kill -0 "$holder" 2>/dev/null || break; sleep 0.1; done
kill -0 "$holder" 2>/dev/null && fail "the bus of the killed run still runs"

# Held by another program: refused, the program left running.
killed_run_leaves sleep 60
out="$(take_root)"
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "a lock held by another program was taken ($status)"
[[ "$out" == *"root $root is held (pid $holder) though no scripts/run runs on it"* ]] || fail "no refusal naming the holder"
kill -0 "$holder" 2>/dev/null || fail "the other program was ended"
echo PASS
