#!/usr/bin/env bash
# The set-up pages of the running instrument, looked at: NxApp on the simulated board, served
# over VNC inside a network namespace of its own (only its loopback exists there), driven with
# nxsim key presses and the remote-control port; one 800 x 480 PNG per step, and the settings
# checked in the user's profile after the power-off.
# Usage: setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=setup ALIVE_VNC_PORT=5978
source "$(dirname "$0")/alive_common.sh"
# A second language after the built one, so that the grid has somewhere to move.
export NX_EXTRA_LANGUAGES="$NX_ROOT/extra-languages"
mkdir -p "$NX_EXTRA_LANGUAGES"
cp "$build/src/languages/nx_en-GB.qm" "$NX_EXTRA_LANGUAGES/nx_nl-NL.qm"

# One command and the lock state after it; the connection stays open until both are answered.
scpi() { (printf '%s\nSYST:PASS:STAT?\n' "$1"; sleep 2) | nc -q 1 127.0.0.1 "$NX_SCPI_PORT" | tr -d '\r' | tail -n1; }
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
key $SETUP;  shot 01-setup-menu
key $DOWN; key $RIGHT; shot 02-setup-menu-focus-moved
# The second menu: Display is its third entry; its colour tab's first row is night mode.
key $SOFT2;  shot 03-setup-second-menu
key $DOWN; key $DOWN; key $ENTER; shot 04-display-screen-tab
key $SOFT1; key $ENTER; key $BACK; shot 05-menu-in-night-colours
# Language: one step right, selected.
key $UP; key $UP; key $ENTER; key $RIGHT; key $ENTER; shot 06-language
key $BACK
# User 2, then user 1 again.
key $SOFT8;  shot 07-profiles
key $DOWN; key $ENTER; sleep 3
[ "$(readlink "$NX_ROOT/tmp/User_part/system")" = "/tmp/User_part/user2_profile" ] ||
  [ "$(basename "$(readlink "$NX_ROOT/tmp/User_part/system")")" = "user2_profile" ] ||
  fail "the current-user link is $(readlink "$NX_ROOT/tmp/User_part/system"), not user 2's"
shot 08-user2
key $UP; key $ENTER; sleep 3
[ "$(basename "$(readlink "$NX_ROOT/tmp/User_part/system")")" = "user1_profile" ] ||
  fail "the current-user link is $(readlink "$NX_ROOT/tmp/User_part/system"), not user 1's"
key $BACK
# The lock, set remotely: the header shows it and enter on the Display page does nothing.
key $SETUP; key $SOFT2
[ "$(scpi 'SYST:PASS "1234"')" = 1 ] || fail "SYST:PASS did not lock"
sleep 1; shot 09-locked
key $DOWN; key $DOWN; key $ENTER; key $SOFT1; key $ENTER; shot 10-locked-display-enter-ignored
[ "$(scpi 'SYST:PASS "1234"')" = 0 ] || fail "SYST:PASS did not unlock"
key $BACK; shot 11-unlocked
stop
jq -e '.DisplayConfiguration.ColorsConfiguration.NightModeActivated.Value == true' "$profile" > /dev/null ||
  fail "night mode not kept in $profile"
jq -e '.Language.Language.Value == 1' "$profile" > /dev/null ||
  fail "language index 1 not kept in $profile"

start 2
shot 12-restart-in-night-colours
# An update package on the card, seen when the card comes back.
mkdir -p "$NX_ROOT/tmp/SD/Nx-update"
echo "1.22" > "$NX_ROOT/tmp/SD/Nx-update/Nx-firmware-version"
echo "firmware" > "$NX_ROOT/tmp/SD/Nx-update/Nx-firmware"
"$sim" media remove sd > /dev/null; sleep 2
"$sim" media insert sd > /dev/null; sleep 4
key $SETUP; key $SOFT2; key $RIGHT; key $DOWN; key $DOWN; key $ENTER; shot 13-update
key $SOFT1
for _ in $(seq 60); do kill -0 "$run" 2>/dev/null || break; sleep 0.5; done
kill -0 "$run" 2>/dev/null && fail "the instrument did not power off for the update"
wait "$run" 2>/dev/null || true
run=""
[ "$("$sim" get bootenv need_recovery)" = 1 ] || fail "need_recovery is not 1"
[ -f "$NX_ROOT/tmp/User_part/shutdownStatus.json" ] || fail "no shutdown status written"
echo "power: $("$sim" get power state 2>/dev/null || true)"
echo "setup alive: all steps passed"
