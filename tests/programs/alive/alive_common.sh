# What every alive run starts with; sourced by the scripts beside it, after `set -euo pipefail`,
# with ALIVE_NAME (the name of its temporary instrument root) and ALIVE_VNC_PORT (its default
# VNC port, a different one per script so that two runs can share the machine) set.
# The run reruns itself in a network namespace of its own, so the instrument's ports are free.
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d "/tmp/nx-$ALIVE_NAME-alive.XXXXXX")"
export NX_VNC_PORT="${NX_VNC_PORT:-$ALIVE_VNC_PORT}"
export NX_SCPI_PORT="${NX_SCPI_PORT:-5025}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY

# The instrument started by scripts/run, its output in run$1.log, once its start-up is done
# and its remote control listens (its thread says so once bound, which may come after the
# start-up line).
run=""
started() { grep -q "start-up done" "$1" 2>/dev/null && grep -q "remote control listening on TCP port" "$1"; }
start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do started "$out/run$1.log" && break; sleep 0.5; done
  started "$out/run$1.log"
  sleep 3
}
# The port the remote control of run$1 listens on, as it said.
remote_port() { grep -oE "remote control listening on TCP port [0-9]+" "$out/run$1.log" | tail -n1 | grep -oE "[0-9]+$"; }
stop() {
  if [ -n "$run" ]; then
    kill -TERM "$run" 2>/dev/null || true
    wait "$run" 2>/dev/null || true
  fi
  run=""
}
trap 'stop' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A key held long enough for the 200 ms poller, as a finger would.
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
keys() { local n=$1 k=$2; for _ in $(seq "$n"); do key "$k"; done; }
# The photo key records a snapshot set only when held two seconds; a short press opens the browser.
photo() { "$sim" key press 0 > /dev/null; sleep 2.8; "$sim" key release 0 > /dev/null; sleep 3; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
# The value of the FPGA register at an address, as a decimal number.
reg() { printf '%d' "$("$sim" reg get "$1" | grep -oE '0x[0-9A-Fa-f]+|[0-9]+' | tail -n1)"; }
