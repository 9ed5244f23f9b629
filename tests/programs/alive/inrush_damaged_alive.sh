#!/usr/bin/env bash
# Damaged inrush captures on the running instrument, looked at: NxApp on the simulated board
# over VNC inside a network namespace of its own, driven with nxsim key presses. An inrush
# quick start records one capture; with the instrument off, copies of it are put on the card
# as a damaged card may hold them (a first sample index beyond its payloads, a first payload
# beyond the file, both with their header CRC renewed; a wrong header CRC; files cut short; a
# header without a start). Then the capture list, and for each copy its characteristics and
# both curve views: each must end its wait. One 800 x 480 PNG per step.
# Usage: inrush_damaged_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=inrush-damaged ALIVE_VNC_PORT=5991
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT

SOFT2=2 SOFT5=5 SOFT6=6 SOFT8=9 INRUSH=24 DOWN=18 ENTER=13 BACK=10
captures() { find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Inrush/*' -type d 2>/dev/null | sort; }

start 1
key $ENTER
key $INRUSH
key $SOFT6
key $SOFT2
sleep 6
"$sim" scenario event inrush start=+2 duration=1.5 peak=60 phases=123 > /dev/null
sleep 12
key $SOFT8
sleep 4
first="$(captures | head -n1)"
[ -n "$first" ] || fail "no inrush capture on the card"
stop

# The copies, each file's 62-byte header changed; the CRC (MSB first, generator 0xCBF43926,
# from 0 over bytes 0 to 53) renewed unless the damage is the CRC itself.
python3 - "$first" <<'EOF'
import os, shutil, struct, sys
first = sys.argv[1]
table = []
for i in range(256):
    c = i << 24
    for _ in range(8):
        c = ((c << 1) ^ 0xCBF43926) if c & 0x80000000 else (c << 1)
    table.append(c & 0xFFFFFFFF)
def crc(data):
    r = 0
    for b in data:
        r = ((r << 8) ^ table[((r >> 24) ^ b) & 0xFF]) & 0xFFFFFFFF
    return r
with open(os.path.join(first, "RMS.icd"), "rb") as f:
    head = f.read(62)
stored = struct.unpack_from("<I", head, 54)[0]
if crc(head[:54]) != stored:
    sys.exit("the recorded header's CRC is not the one computed here")
def damage(number, change):
    to = os.path.join(os.path.dirname(first), "%04d" % number)
    shutil.copytree(first, to)
    for name in os.listdir(to):
        if name.endswith((".icd", ".icw")):
            path = os.path.join(to, name)
            with open(path, "rb") as f:
                data = bytearray(f.read())
            data = change(data)
            with open(path, "wb") as f:
                f.write(data)
def renew(data):
    struct.pack_into("<I", data, 54, crc(bytes(data[:54])))
    return data
def field(fmt, at, value):
    def change(data):
        struct.pack_into(fmt, data, at, value)
        return renew(data)
    return change
def bad_crc(data):
    data[54] ^= 1
    return data
damage(2, field("<h", 20, 30000))   # first sample index beyond every payload
damage(3, field("<i", 16, 500))     # first payload beyond the file
damage(4, bad_crc)
damage(5, lambda data: data[:2000]) # cut short
damage(6, field("<i", 16, -1))      # no start
EOF

start 2
key $INRUSH
key $SOFT5
sleep 3
key $DOWN
key $ENTER
sleep 6
shot capture_list
for n in 2 3 4 5 6; do
  key $DOWN
  key $ENTER
  sleep 4
  shot "capture_${n}_data"
  key $SOFT5
  sleep 5
  shot "capture_${n}_rms"
  key $SOFT6
  sleep 5
  shot "capture_${n}_wave"
  key $BACK
  sleep 2
  key $BACK
  sleep 3
done
shot capture_list_after
stop
grep -E "inrush file" "$out/run2.log" > "$out/reader.txt" || true
echo "inrush damaged alive: $(captures | wc -l) captures"
