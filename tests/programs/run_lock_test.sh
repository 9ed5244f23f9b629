#!/usr/bin/env bash
# scripts/run refuses an instrument root that another run holds, before it builds anything. A
# lock held without its script (the processes of a killed run of an older script kept it) is
# the killed run's: its instrument programs are ended and the root taken, whether the root is
# named relatively, through a link or with "[1]" and "*"; of two runs started together on it,
# the one refused names the one that took it. A lock held by any other program is refused,
# naming the program, which is left alone.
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
# with the descriptor, the root in its environment as the script resolved it); the pid of the
# holder in `holder`.
killed_run_leaves() {
  ( exec 9<>"$lock"
    flock -n 9 || exit 1
    echo "$BASHPID" > "$lock"
    NX_ROOT="$(realpath "$spelling")" "$@" < /dev/null > /dev/null 2>&1 &
    echo $! > "$root/holder" ) || fail "cannot take the lock"
  holder="$(cat "$root/holder")"
  pids+=("$holder")
}
# Takes the root as scripts/run does, then holds it for HOLD seconds.
take_root() {
  NX_ROOT="$spelling" timeout 60 bash -c 'set -euo pipefail; top="$1"; source "$top/scripts/instrument-session"
                           session_take_root; echo "taken by $$"; cat "$NX_ROOT/run/scripts-run.lock"; sleep "$2"' \
    take "$top" "${1:-0}" 2>&1
}
# A bus of a killed run holding the lock.
bus_leaves() {
  sed "s/@NX_BUS_USER@/$(id -un)/" "$top/platform/sim/nx-system-bus.conf" > "$root/bus.conf"
  rm -f "$root/bus"
  killed_run_leaves setsid dbus-daemon --config-file="$root/bus.conf" --address="unix:path=$root/bus" \
    --nofork --nopidfile
  for _ in $(seq 50); do [ -S "$root/bus" ] && break; sleep 0.1; done
  [ -S "$root/bus" ] || fail "the bus did not start"
}

# Held by the bus of such a run: ended, the root taken, however the root is named.
cd "$root"
mkdir -p "$root/roots/x[1]root*/run" "$root/roots/plain/run"
ln -s roots "$root/link"
for spelling in "$root" "roots/plain" "$root/link/plain" "$root/roots/x[1]root*"; do
  lock="$spelling/run/scripts-run.lock"
  bus_leaves
  out="$(take_root)"
  status=$?
  echo "$out"
  [ "$status" -eq 0 ] || fail "$spelling: a lock left to a killed run's bus was refused ($status)"
  [[ "$out" == *"ending what a run killed outright left: pid $holder"* ]] || fail "$spelling: the bus was not named"
  taker="$(sed -n 's/^taken by //p' <<< "$out")"
  [[ "$out" == *$'\n'"$taker "[0-9]* ]] || fail "$spelling: the lock file does not name the run that took it"
  for _ in $(seq 20); do kill -0 "$holder" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$holder" 2>/dev/null && fail "$spelling: the bus of the killed run still runs"
done

# Two runs started together on a root such a bus holds: one takes it, the other is refused,
# naming the one that took it.
spelling="$root/roots/x[1]root*"
lock="$spelling/run/scripts-run.lock"
bus_leaves
take_root 4 > "$root/first" &
first=$!
take_root 4 > "$root/second"
wait "$first"
cat "$root/first" "$root/second"
winner="$(sed -n 's/^taken by //p' "$root/first" "$root/second")"
[[ "$winner" =~ ^[0-9]+$ ]] || fail "not one of the two took the root: $winner"
grep -qF "root $(realpath "$spelling") is in use by another scripts/run (pid $winner)" "$root/first" "$root/second" ||
  fail "the run refused does not name the one that took the root"

# Held by another program: refused naming it, the program left running.
killed_run_leaves sleep 60
out="$(take_root)"
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "a lock held by another program was taken ($status)"
[[ "$out" == *"root $(realpath "$spelling") is held (pid $holder) though no scripts/run runs on it"* ]] ||
  fail "no refusal naming the holder"
kill -0 "$holder" 2>/dev/null || fail "the other program was ended"
echo PASS
