#!/usr/bin/env bash
# The memory manager of the running instrument, looked at: NxApp on the simulated board, served
# over VNC inside a network namespace of its own, driven with nxsim key presses; two snapshots
# from the photo key are copied from the card to the simulated USB key, compared, then deleted.
# One 800 x 480 PNG per step.
# Usage: memory_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=memory ALIVE_VNC_PORT=5979
. "$(dirname "$0")/alive_common.sh"
# The photo key records a snapshot set once held 2 s; a shorter press opens the photo browser.
photo() { "$sim" key press $PHOTO > /dev/null; sleep 2.8; "$sim" key release $PHOTO > /dev/null; sleep 3; }
PHOTO=0 SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9

# A card as the instrument formats it: its model folder is there.
mkdir -p "$NX_ROOT/tmp/SD/6103/Photograph"
start 1
key $BACK
# Two snapshot sets of the measurement screen from the photo key, each a whole PNG set; then the key.
photo; photo
"$sim" media insert usb > /dev/null; sleep 5
sets="$(find "$NX_ROOT/tmp/SD" -path '*/Photograph/*' -mindepth 1 -maxdepth 3 -type d | sort)"
[ "$(echo "$sets" | grep -c .)" -eq 2 ] || fail "the photo key recorded $(echo "$sets" | grep -c .) snapshot sets, not 2"
for set_dir in $sets; do
  ls "$set_dir"/*.png > /dev/null 2>&1 || fail "no picture in $set_dir"
  for png in "$set_dir"/*.png; do pngcheck -q "$png" > /dev/null || fail "$png is not a whole PNG"; done
done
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
