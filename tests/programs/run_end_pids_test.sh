#!/usr/bin/env bash
# At the run's end every pid it signals is checked right before: the port line's poller, which
# ends once it has printed, and the helpers, each freed and taken by another process of the same
# root while NxApp powers off, leave those processes unsignalled. Stand-ins play the board
# manager and NxApp (which listens on a remote-control port, so that the poller prints and
# ends); the bus is a real dbus-daemon. The test runs in a pid namespace of its own, where a
# freed pid is handed out again on purpose (ns_last_pid).
# Usage: run_end_pids_test.sh SOURCE_DIR
set -uo pipefail
top="$1"
source "$(dirname "$0")/pid_namespace.sh"
for tool in dbus-daemon python3 ss setsid; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done
# The first process of the namespace: whatever is left ends with it.
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
fail() { echo "FAIL: $*"; [ ! -s "$base/session.log" ] || sed 's/^/  session: /' "$base/session.log"; exit 1; }
cd "$base" || exit 1
mkdir -p bin root
export NX_ROOT="$base/root"

# A process of this root on a freed pid, named as the one that had it.
{ echo "#!$(python3 -c 'import sys; print(sys.executable)')"; cat "$top/tests/programs/freed_pid_stand_in.py"; } > bin/impostor
cat > bin/manager <<'EOF'
#!/bin/bash
trap 'exit 0' TERM
while :; do sleep 0.1 & wait $!; done
EOF
# NxApp: listens on a loopback port of its own (the poller finds it by its pid), and at its
# power-off frees every pid the run will signal (the poller has ended by then; the helpers are
# killed) and starts a process of this root on each.
cat > bin/NxApp.sh <<'EOF'
#!/bin/bash
victims=()
power_off() {
  local v p
  local -A names=()
  for v in "${victims[@]}"; do names[$v]="$(cat "/proc/$v/comm" 2>/dev/null || echo impostor)"; done
  for v in "${victims[@]}"; do kill -KILL "$v" 2>/dev/null; done
  for v in "${victims[@]}"; do
    while [ -e "/proc/$v" ]; do sleep 0.05; done
  done
  for v in "${victims[@]}"; do
    for _ in $(seq 200); do
      while [ -e "/proc/$v" ]; do sleep 0.02; done
      echo $(( v - 1 )) > /proc/sys/kernel/ns_last_pid
      "$NX_ROOT/../bin/impostor" "${names[$v]}" "$NX_ROOT/../ready" "$NX_ROOT/../signalled" < /dev/null > /dev/null 2>&1 &
      p=$!
      [ "$p" -ne "$v" ] || { echo "$p" >> "$NX_ROOT/../impostors"; continue 2; }
      kill -KILL "$p"
      wait "$p" 2>/dev/null
    done
    exit 1
  done
  # Each listens for signals before the run goes on (one killed for a wrong pid may have said
  # it was ready too).
  for _ in $(seq 1200); do
    for p in $(cat "$NX_ROOT/../impostors"); do
      grep -qx "$p" "$NX_ROOT/../ready" 2>/dev/null || { sleep 0.05; continue 2; }
    done
    exit 0
  done
  exit 1
}
trap power_off TERM
# The script's children but this one, once the same three twice in a row: the bus, the board
# manager and the poller (held in its first look at the ports until then).
children() {
  local p out=()
  for p in /proc/[0-9]*; do
    p="${p#/proc/}"
    [ "$p" != $$ ] && [ "$(awk '/^PPid:/ { print $2 }' "/proc/$p/status" 2>/dev/null)" = "$PPID" ] && out+=("$p")
  done
  echo "${out[*]}"
}
previous=""
for _ in $(seq 100); do
  current="$(children)"
  read -r -a victims <<< "$current"
  [ "${#victims[@]}" -eq 3 ] && [ "$current" = "$previous" ] && break
  previous="$current"
  sleep 0.2
done
echo "${victims[*]}" > "$NX_ROOT/../victims"
: > "$NX_ROOT/../go"
while :; do sleep 0.1 & wait $!; done
EOF
cat > bin/NxApp <<'EOF'
#!/usr/bin/env python3
import os, socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
os.set_inheritable(s.fileno(), True)
here = os.path.dirname(os.path.abspath(sys.argv[0]))
os.execv("/bin/bash", ["bash", os.path.join(here, "NxApp.sh")])
EOF
# The poller's ss waits until NxApp has found it.
cat > bin/ss <<EOF
#!/bin/bash
while [ ! -e "$base/go" ]; do sleep 0.05; done
exec $(command -v ss) "\$@"
EOF
chmod +x bin/*
export PATH="$base/bin:$PATH"

export DISPLAY=:nx-test QT_QPA_PLATFORM=offscreen NX_SCPI_PORT=0 NX_SCPI_ADDRESS=127.0.0.1
bash -c 'set -euo pipefail; top="$1"; shift; source "$top/scripts/instrument-session"
         session_take_root; session_run "$@"' session "$top" "$base/bin/manager" "$base/bin/NxApp" \
  > session.log 2>&1 < /dev/null &
session=$!
# The bounds are for a machine busy with other tests: each wait ends as soon as it may.
for _ in $(seq 600); do grep -q "run: remote control on 127.0.0.1 port" session.log && break; sleep 0.1; done
grep -q "run: remote control on 127.0.0.1 port" session.log || fail "no port line"
for _ in $(seq 300); do [ -s victims ] && break; sleep 0.1; done
read -r -a victims < victims
[ "${#victims[@]}" -eq 3 ] || fail "not the bus, the board manager and the poller: ${victims[*]}"
bus_folder="$(cat root/run/bus.folder)"
[ -S "$bus_folder/system_bus_socket" ] || fail "no bus socket in $bus_folder"
app="$(tail -n1 root/run/helpers.pid | awk '{ print $1 }')"
kill -TERM "$app"
for _ in $(seq 1200); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done
kill -0 "$session" 2>/dev/null && fail "the run did not end"
status=0
wait "$session" || status=$?
[ "$status" -eq 0 ] || fail "the run ended with status $status"
mapfile -t impostors < impostors
[ "${#impostors[@]}" -eq 3 ] || fail "not every freed pid was taken: ${impostors[*]}"
[ ! -e signalled ] || fail "a process that took a freed pid was signalled: $(cat signalled)"
for p in "${impostors[@]}"; do
  kill -0 "$p" 2>/dev/null || fail "the process that took pid $p is gone"
done
echo "the poller, the bus and the board manager ended; the processes on their pids got no signal"
[ ! -e "$bus_folder" ] && [ ! -e root/run/bus.folder ] || fail "the bus folder $bus_folder is left"
echo PASS
