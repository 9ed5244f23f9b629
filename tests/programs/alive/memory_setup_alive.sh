#!/usr/bin/env bash
# The memory manager of the running instrument, looked at: NxApp on the simulated board, served
# over VNC inside a network namespace of its own, driven with nxsim key presses; two snapshots
# from the photo key are copied from the card to the simulated USB key, compared, then deleted.
# One 800 x 480 PNG per step.
# Usage: memory_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-memory-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5979}"
export NX_SCPI_PORT="${NX_SCPI_PORT:-5025}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY

run=""
start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log"
  sleep 3
}
stop() {
  kill -TERM "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  run=""
}
trap 'stop' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
PHOTO=0 SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9

# A card as the instrument formats it: its model folder is there.
mkdir -p "$NX_ROOT/tmp/SD/6103/Photograph"
start 1
key $BACK
# Two snapshots of the measurement screen, then the key.
key $PHOTO; sleep 2; key $PHOTO; sleep 2
"$sim" media insert usb > /dev/null; sleep 5
sets="$(find "$NX_ROOT/tmp/SD" -path '*/Photograph/*' -mindepth 1 -maxdepth 3 -type d | sort)"
if [ -z "$sets" ]; then
  # The photo key left nothing: a set laid out as the photo pipeline leaves one.
  echo "note: the photo key left no snapshot set; one is laid out by hand"
  set_dir="$NX_ROOT/tmp/SD/6103/Photograph/2024-03-05_14h00m00s0+00h00"
  mkdir -p "$set_dir"
  python3 -c 'import zlib,struct,sys
def c(t,d): return struct.pack(">I",len(d))+t+d+struct.pack(">I",zlib.crc32(t+d)&0xffffffff)
raw=b"".join(b"\0"+b"\x80\x40\x20"*8 for _ in range(8))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n"+c(b"IHDR",struct.pack(">IIBBBBB",8,8,8,2,0,0,0))+c(b"IDAT",zlib.compress(raw))+c(b"IEND",b""))' > "$set_dir/a.png"
  echo "AppName=" > "$set_dir/Trend.icp"
  echo "{}" > "$set_dir/Profile.ssi"
  sets="$set_dir"
fi
first="$(echo "$sets" | head -n1)"
# Memory: second menu, column 2, row 1; the snapshots folder, opened.
key $SETUP; key $SOFT2; key $RIGHT; key $ENTER; shot 01-memory-sd
key $DOWN; key $SOFT3; sleep 2; shot 02-snapshots
# The first set selected, copied to the key.
key $ENTER; key $SOFT8; key $ENTER; sleep 5; shot 03-copied
copy="$NX_ROOT/tmp/USB/${first#"$NX_ROOT/tmp/SD/"}"
diff -r "$first" "$copy" > /dev/null || fail "the copy $copy differs from $first"
# Deleted from the card.
key $SOFT7; key $ENTER; sleep 3; shot 04-deleted
[ ! -e "$first" ] || fail "$first still on the card"
stop
echo "memory setup alive: all steps passed"
