#!/usr/bin/env bash
# scripts/run reads its port settings as decimal numbers, a leading zero and all (the port it
# checks, prints and opens is the one meant), and refuses an instrument root that cannot be
# made as a bad setting (status 2), before it builds; a root made afresh is an instrument out of
# the factory, switched off in order.
# Usage: run_settings_test.sh SOURCE_DIR
set -uo pipefail
top="$1"
# On a network of its own where there is one, so that the ports it names are free.
if [ -z "${NX_SETTINGS_TEST_INSIDE:-}" ] && unshare -rn true 2>/dev/null; then
  exec unshare -rn -- env NX_SETTINGS_TEST_INSIDE=1 "$0" "$@"
fi
[ -z "${NX_SETTINGS_TEST_INSIDE:-}" ] || ip link set lo up
base="$(mktemp -d)"
listener=""
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$base"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# NX_VNC_PORT with leading zeros: the decimal port, and the in-use check on that one.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(120)' \
  > "$base/port" &
listener=$!
for _ in $(seq 50); do [ -s "$base/port" ] && break; sleep 0.1; done
taken="$(cat "$base/port")"
[[ "$taken" =~ ^[0-9]+$ ]] || fail "no port taken"
vnc() { env NX_ROOT="$base/root" "$@" bash -c 'set -euo pipefail; source "$0"; vnc_check_settings; echo "port $vnc_port"' \
          "$top/scripts/vnc-screen" 2>&1; }
out="$(vnc NX_VNC_PORT="00$taken")" && fail "NX_VNC_PORT=00$taken passed though port $taken is taken: $out"
[[ "$out" == *"port $taken is already in use"* ]] || fail "NX_VNC_PORT=00$taken: $out"
out="$(vnc NX_VNC_PORT=06302)" || fail "NX_VNC_PORT=06302 refused: $out"
[ "$out" = "port 6302" ] || fail "NX_VNC_PORT=06302 read as: $out"
for bad in 0 00 070000 0x17 "-1" "59 00"; do
  out="$(vnc NX_VNC_PORT="$bad")"
  [ $? -eq 2 ] && [[ "$out" == *"NX_VNC_PORT must be a port number (1-65535), not '$bad'"* ]] ||
    fail "NX_VNC_PORT='$bad' not refused: $out"
done
echo "ports: read as decimal"

# A root that cannot be made: a file, a folder under a file, a folder where none can be made.
: > "$base/file"
for root in "$base/file" "$base/file/root" /proc/nx-no-root; do
  out="$(env NX_ROOT="$root" DISPLAY=:nx-test timeout 60 "$top/scripts/run" 2>&1)"
  status=$?
  [ "$status" -eq 2 ] || fail "NX_ROOT=$root: exit status $status, not 2: $out"
  [[ "$out" == *"run: the instrument root $root cannot be made"* ]] || fail "NX_ROOT=$root: $out"
  [[ "$out" != *flock* && "$out" != *"held though"* && "$out" != *"run: building"* ]] ||
    fail "NX_ROOT=$root: it went on: $out"
done
echo "roots that cannot be made: refused"

# The partitions: a root made afresh gets the factory's orderly power-off, one in use keeps what
# its last power-off left (none: a sudden one).
partitions() { NX_ROOT="$1" bash -c 'set -euo pipefail; top="$0"; source "$top/scripts/instrument-session"
                                     session_factory_partitions' "$top"; }
partitions "$base/fresh" || fail "the partitions of a fresh root were not made"
cmp -s "$top/resources/factory/shutdownStatus.json" "$base/fresh/tmp/User_part/shutdownStatus.json" ||
  fail "a fresh root has not the factory's shutdown status"
[ -d "$base/fresh/tmp/User_part/default_user_profile" ] && [ -d "$base/fresh/tmp/SD" ] || fail "no partitions"
mkdir -p "$base/used/tmp/User_part"
partitions "$base/used" || fail "the partitions of a root in use were not made"
[ ! -e "$base/used/tmp/User_part/shutdownStatus.json" ] || fail "a root in use was given a shutdown status"
echo "partitions: the factory's shutdown status on a fresh root only"
echo PASS
