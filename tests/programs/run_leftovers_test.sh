#!/usr/bin/env bash
# What a killed run left is ended with every pid checked again right before its signal: a
# helper that ends while NxApp powers off frees its pid, and the process that takes it gets
# no signal, whether the helper was recorded in helpers.pid or found holding the root's lock.
# A helper still there after SIGTERM gets SIGKILL, and stays recorded until it is gone: a run
# killed while it waits leaves it to the next. Stand-ins named NxApp and Xvnc play the
# programs; the test runs in a pid namespace of its own, where a freed pid is handed out again
# on purpose (ns_last_pid).
# Usage: run_leftovers_test.sh SOURCE_DIR
set -uo pipefail
top="$1"
source "$(dirname "$0")/pid_namespace.sh"
# The first process of the namespace: whatever is left ends with it.
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$base" || exit 1
mkdir -p bin "roots/x[1]root*"
ln -s roots link
# Named as a user may name it: relative, through a link, with "[1]" and "*". The programs of a
# run have the root as the script resolved it.
spelled='link/x[1]root*'
root="$(realpath "$spelled")"
export NX_ROOT="$root"
mkdir -p "$NX_ROOT/run"
lock="$NX_ROOT/run/scripts-run.lock"
: > "$lock"

# The stand-ins (bash itself, so that the kernel names them NxApp and Xvnc). A helper ends on SIGTERM unless HELPER_TERM says otherwise ('' ignores it).
cat > bin/Xvnc <<'EOF'
#!/bin/bash
trap "${HELPER_TERM-exit 0}" TERM
while :; do sleep 0.1 & wait $!; done
EOF
# A process of this root named Xvnc, as the helper it stands in for, that notes its pid in
# "impostor-ready" once it listens for the stop signals and in "impostor-signals" at each.
mkdir -p bin/impostor
{ echo "#!$(python3 -c 'import sys; print(sys.executable)')"; cat "$top/tests/programs/freed_pid_stand_in.py"; } > bin/impostor/Xvnc
# NxApp's power-off: the helper named by VICTIM ends, and another process of this root (the
# same NX_ROOT in its environment) is started on its pid; that pid in "impostor". A try that
# missed it (a process of the run took it first) waits until the pid is free again.
cat > bin/NxApp <<'EOF'
#!/bin/bash
power_off() {
  kill -KILL "$VICTIM"
  for _ in $(seq 200); do
    while [ -e "/proc/$VICTIM" ]; do sleep 0.02; done
    echo $(( VICTIM - 1 )) > /proc/sys/kernel/ns_last_pid
    bin/impostor/Xvnc Xvnc impostor-ready impostor-signals 9>&- &
    if [ "$!" -eq "$VICTIM" ]; then
      # It listens before the power-off is over.
      for _ in $(seq 600); do grep -qx "$!" impostor-ready 2>/dev/null && break; sleep 0.05; done
      echo "$!" > impostor
      exit 0
    fi
    kill -KILL "$!"
    wait "$!" 2>/dev/null
  done
  exit 1
}
trap power_off TERM
while :; do sleep 0.1 & wait $!; done
EOF
chmod +x bin/* bin/impostor/Xvnc

start_time() { local s; s="$(< "/proc/$1/stat")"; s="${s##*) }"; read -r -a f <<< "$s"; echo "${f[19]}"; }
# Runs session_take_root in a bash of its own with the waits given (seconds: NxApp's power-off,
# a helper's end); its output in take.log, its status returned.
take_root() {
  NX_ROOT="$spelled" bash -c 'set -euo pipefail; top="$1"; source "$top/scripts/instrument-session"
           session_power_off_wait="$2" session_helper_wait="$3"
           session_take_root; echo "taken by $$"' take "$top" "$1" "$2" > take.log 2>&1
}
# The impostor took the helper's pid, was not signalled, and runs.
impostor_spared() {
  [ -s impostor ] || fail "$1: no process took the freed pid: $(cat take.log)"
  [ "$(cat impostor)" = "$victim" ] || fail "$1: the impostor has pid $(cat impostor), not $victim"
  [ ! -e impostor-signals ] || fail "$1: the process that took pid $victim was signalled"
  kill -0 "$victim" 2>/dev/null || fail "$1: the process that took pid $victim is gone"
  kill -KILL "$victim"
  rm -f impostor
}

# Recorded: the helper, then NxApp, in helpers.pid; nobody holds the lock.
bin/Xvnc 9>&- &
victim=$!
sleep 0.2
VICTIM=$victim bin/NxApp 9>&- &
app=$!
sleep 0.2
printf '%s %s\n' "$victim" "$(start_time "$victim")" "$app" "$(start_time "$app")" > "$NX_ROOT/run/helpers.pid"
take_root 60 2 || fail "recorded: the root was not taken: $(cat take.log)"
cat take.log
grep -qF "NxApp (pid $app) of a run killed outright still runs on $root: powering it off first" take.log ||
  fail "recorded: NxApp was not named"
grep -q "ending what a run killed outright left" take.log && fail "recorded: a helper ended meanwhile was named"
impostor_spared recorded
[ ! -s "$NX_ROOT/run/helpers.pid" ] || fail "recorded: still recorded: $(cat "$NX_ROOT/run/helpers.pid")"
echo "recorded: the process that took a freed pid got no signal"

# Holding the lock, as the programs of a run of an older script did, with nothing recorded.
( exec 9<>"$lock"
  flock -n 9 || exit 1
  echo "$BASHPID" > "$lock"
  bin/Xvnc < /dev/null > /dev/null 2>&1 &
  echo $! > other
  bin/Xvnc < /dev/null > /dev/null 2>&1 &
  echo $! > victim
  sleep 0.2
  VICTIM=$! bin/NxApp < /dev/null > /dev/null 2>&1 &
  echo $! > app ) || fail "cannot take the lock"
other="$(cat other)" victim="$(cat victim)" app="$(cat app)"
take_root 60 2 || fail "holding the lock: the root was not taken: $(cat take.log)"
cat take.log
grep -q "NxApp (pid $app) of a run killed outright still runs" take.log || fail "holding the lock: NxApp was not found"
# The helper that ended during the power-off is not named; the other one is ended.
grep -q "ending what a run killed outright left: pid $other$" take.log || fail "holding the lock: the helpers named"
for _ in $(seq 20); do [ -e "/proc/$other" ] || break; sleep 0.1; done
[ ! -e "/proc/$other" ] || fail "holding the lock: helper $other still runs"
impostor_spared "holding the lock"
echo "holding the lock: the process that took a freed pid got no signal"

# A helper that ignores SIGTERM, and a run killed while it waits for it: still recorded. The
# next run kills it.
HELPER_TERM='' bin/Xvnc 9>&- &
stubborn=$!
sleep 0.1
entry="$stubborn $(start_time "$stubborn")"
echo "$entry" > "$NX_ROOT/run/helpers.pid"
take_root 20 60 &
job=$!
for _ in $(seq 50); do grep -q "ending what a run killed outright left: pid $stubborn$" take.log && break; sleep 0.1; done
grep -q "ending what a run killed outright left" take.log || fail "stubborn: the helper was not named: $(cat take.log)"
# The run that waits is the one the lock names.
read -r taker _ < "$lock"
kill -KILL "$taker"
wait "$job"
kill -0 "$stubborn" 2>/dev/null || fail "stubborn: the helper ended on SIGTERM"
[ "$(cat "$NX_ROOT/run/helpers.pid")" = "$entry" ] ||
  fail "stubborn: a run killed while it waited forgot the helper: '$(cat "$NX_ROOT/run/helpers.pid")'"
take_root 20 1 || fail "stubborn: the root was not taken: $(cat take.log)"
cat take.log
grep -q "pid $stubborn (Xvnc) did not end within 1 s of SIGTERM: killing it" take.log || fail "stubborn: not said"
for _ in $(seq 20); do [ -e "/proc/$stubborn" ] || break; sleep 0.1; done
[ ! -e "/proc/$stubborn" ] || fail "stubborn: the helper still runs"
[ ! -s "$NX_ROOT/run/helpers.pid" ] || fail "stubborn: still recorded once gone"
echo "stubborn: recorded while it ran, killed by the next run"
echo PASS
