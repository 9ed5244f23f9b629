#!/usr/bin/env bash
# The colours, LCD, user-profile and configuration-lock set-up pages of the running
# instrument, looked at: NxApp on the simulated board over VNC, driven with nxsim key presses;
# a colour step seen on the waveform screen, a brightness step on the simulated backlight, a
# switch to user 2, and a lock set on the page that the remote control reports.
# Usage: display_lock_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=display-lock ALIVE_VNC_PORT=5981
source "$(dirname "$0")/alive_common.sh"

# Commands on one connection, every answer line as it comes (LF CR endings kept as LF).
scpi() { (printf '%s\n' "$@"; sleep 2) | nc -q 1 127.0.0.1 "$NX_SCPI_PORT" | tr -d '\r'; }
# Pixels of each colour in a shot (nxvncshot writes 8-bit RGB rows, filter 0), printed as
# "r,g,b count" for the colours given.
pixels() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
from collections import Counter
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
stride = 1 + 3 * width
seen = Counter(raw[y * stride + 1 + 3 * x:y * stride + 4 + 3 * x] for y in range(height) for x in range(width))
for rgb in sys.argv[2:]:
    print(rgb, seen[bytes(int(v) for v in rgb.split(","))])
PY
}
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 WAVEFORM=11
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
key $WAVEFORM; shot 01-waveform-before

# Display set-up: the third entry of the second menu opens on the LCD page.
key $SETUP; key $SOFT2; key $DOWN; key $DOWN; key $ENTER; shot 02-lcd
before="$("$sim" get backlight brightness)"
key $RIGHT; key $RIGHT; sleep 1; shot 03-lcd-brighter
after="$("$sim" get backlight brightness)"
echo "backlight brightness: $before -> $after"
[ "$after" -gt "$before" ] 2>/dev/null || fail "the backlight did not brighten ($before -> $after)"

# The voltage colours: row 2 is V1, one step of the palette.
key $SOFT1; shot 04-colours
key $DOWN; key $RIGHT; shot 05-colours-v1-stepped
key $BACK; key $BACK
key $WAVEFORM; shot 06-waveform-after
# V1 is palette entry 10 by default (106,190,48); right steps it down the palette (entry 9,
# 8, ... as the key repeats). The curve must leave entry 10 for one of the next entries.
count() { pixels "$1" "$2" | awk '{print $2}'; }
old_before="$(count "$out/01-waveform-before.png" 106,190,48)"
old_after="$(count "$out/06-waveform-after.png" 106,190,48)"
# An entry may already be another curve's (V2 is entry 8): what V1 adds is the gain.
gain=0
for rgb in 153,229,80 250,221,72 238,195,154 217,160,102; do
  n=$(( $(count "$out/06-waveform-after.png" $rgb) - $(count "$out/01-waveform-before.png" $rgb) ))
  [ "$n" -gt "$gain" ] && gain="$n" && new_rgb="$rgb"
done
echo "V1 pixels: entry 10 before $old_before, after $old_after; ${new_rgb:-none} gained $gain"
[ "$old_before" -gt 100 ] && [ "$gain" -gt 100 ] && [ "$old_after" -lt 10 ] ||
  fail "the waveform curve of V1 does not take the new colour"

# User profiles: soft key 8 of the set-up menu; user 2 by enter on its radio button.
key $SETUP; key $SOFT8; shot 07-profiles
key $DOWN; key $ENTER; sleep 3; shot 08-user2
[ "$(basename "$(readlink "$NX_ROOT/tmp/User_part/system")")" = "user2_profile" ] ||
  fail "the current-user link is $(readlink "$NX_ROOT/tmp/User_part/system"), not user 2's"
key $BACK; key $SETUP; shot 09-setup-title-user2

# The lock page: enter opens the keyboard, soft key 5 types the focused key three times.
key $SOFT5; shot 10-lock
key $ENTER; key $SOFT5; key $SOFT5; key $SOFT5; shot 11-lock-typed-masked
key $ENTER; sleep 1; shot 12-locked
state="$(scpi 'SYST:PASS:STAT?' | tail -n1)"
echo "SYST:PASS:STAT? -> $state"
[ "$state" = 1 ] || fail "the remote control does not see the lock ($state)"
# The language set form (a settings document as a definite-length block) is refused while
# the set-up is locked: -221, read on a connection of its own.
doc='{"Language":{"Value":0}}'
sleep 2
scpi "CONT:LANG #2${#doc}$doc" > /dev/null
sleep 1
refusal="$(scpi 'SYST:ERR?' | tail -n1)"
echo "CONT:LANG set while locked, then SYST:ERR? -> $refusal"
[ "${refusal%%,*}" = -221 ] || fail "the language set form was not refused while locked ($refusal)"
stop
echo "display lock alive: all steps passed"
