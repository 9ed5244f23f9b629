#!/usr/bin/env bash
# The instrument as scripts/run starts it on a root of more than 100 characters: the private
# bus starts, the board manager watches the media (the card and the key are seen coming and
# going: its signals on the bus), and the VNC port given with a leading zero is the decimal
# one; a root made afresh starts without a word of a sudden power-off. Typed keys act only as front-panel keys: the power key "q" powers it off in order, and
# it leaves no socket folder behind.
# Usage: run_long_root_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER NXSIM
set -euo pipefail
SESSION_TEST_NAME=long-root SESSION_TEST_ROOT=long
source "$(dirname "$0")/instrument_session_common.sh"
sim="$4"
command -v dbus-monitor >/dev/null || fail "dbus-monitor is missing (Debian package dbus-bin)"
[ "${#NX_ROOT}" -gt 100 ] || fail "the root $NX_ROOT has ${#NX_ROOT} characters only"

# Made afresh as scripts/run makes it: the instrument comes out of the factory switched off in
# order, and its first start says nothing of a sudden loss of power.
rm -rf "$NX_ROOT/tmp/User_part"
(source "$top/scripts/instrument-session" && session_factory_partitions) || fail "the partitions were not made"
export NX_VNC_PORT=05900
session_test_start
log="$work/session.log"
if grep -q "message 3:" "$log"; then
  fail "a fresh root's first start tells of a sudden power-off: $(grep "message 3:" "$log")"
fi
ss -Hltn "sport = :5900" | grep -q . || fail "nothing listens on port 5900: $(ss -Hltn)"
grep -qF "served over VNC on 127.0.0.1 port 5900:" "$log" || fail "the port printed is not 5900: $(cat "$log")"
if grep -Eiq "too long|no kernel device events" "$log"; then
  fail "a socket could not be made: $(grep -Ei "too long|no kernel device events" "$log")"
fi
bus_folder="$(cat "$NX_ROOT/run/bus.folder")"
[ -S "$bus_folder/system_bus_socket" ] || fail "no bus socket in $bus_folder"

# The media signals of the board manager, as NxApp receives them.
dbus-monitor --address "$(head -n1 "$NX_ROOT/run/bus.address")" \
  "type='signal',member='usbKeyPresence'" "type='signal',member='sdcardPresence'" > "$work/monitor.log" 2>&1 &
monitor=$!
for _ in $(seq 50); do grep -q NameAcquired "$work/monitor.log" && break; sleep 0.1; done
for step in "insert usb" "remove usb" "remove sd" "insert sd"; do
  read -r -a words <<< "$step"
  "$sim" media "${words[@]}" > /dev/null || fail "nxsim media $step failed"
done
signals() { awk '/member=(usbKey|sdcard)Presence/ { m = $0; sub(/.*member=/, "", m); getline; print m, $2 }' "$work/monitor.log"; }
for _ in $(seq 100); do [ "$(signals | wc -l)" -ge 4 ] && break; sleep 0.1; done
kill "$monitor" 2>/dev/null || true
expected="usbKeyPresence true
usbKeyPresence false
sdcardPresence false
sdcardPresence true"
[ "$(signals)" = "$expected" ] || fail "the media were not seen coming and going: $(signals) ($(cat "$work/monitor.log"))"
echo "long root: the key and the card seen coming and going"

# Typed in the viewer, keys the front panel does not have do nothing: "s" (the firmware update's
# switch-off), "c" and "z" (the smallest model's quick start and network reset), "b" and "n"
# (colours, night mode), "0", "9", F4 and F12. The power key "q" then powers off in order.
media="$(find "$NX_ROOT/tmp/SD" "$NX_ROOT/tmp/User_part" | sort)"
timeout 60 python3 "$(dirname "$0")/nxrfbclient.py" 127.0.0.1 5900 keys 73 63 7a 62 6e 30 39 ffc1 ffc9 ||
  fail "the keys could not be typed"
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "NxApp ended on a key the front panel does not have: $(tail -n 5 "$log")"
[ "$(cat "$NX_ROOT/var/lib/nxsim/power/state")" != off ] || fail "the board was powered off by a typed key"
[ "$(find "$NX_ROOT/tmp/SD" "$NX_ROOT/tmp/User_part" | sort)" = "$media" ] ||
  fail "a typed key changed the media: $(diff <(echo "$media") <(find "$NX_ROOT/tmp/SD" "$NX_ROOT/tmp/User_part" | sort))"
echo "long root: keys the front panel does not have did nothing"
timeout 60 python3 "$(dirname "$0")/nxrfbclient.py" 127.0.0.1 5900 keys 71 || fail "the power key could not be typed"
session_test_wait "long root"
[ "$session_status" -eq 0 ] || fail "the run ended with status $session_status"
session_test_powered_off "long root"
session_test_helpers_gone "long root"
[ ! -e "$bus_folder" ] || fail "the bus folder $bus_folder is left"
echo PASS
