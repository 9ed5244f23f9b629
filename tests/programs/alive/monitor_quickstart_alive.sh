#!/usr/bin/env bash
# The monitoring profile selection and the trend quick start of the running instrument, looked
# at: NxApp on the simulated board over VNC inside a network namespace of its own, driven with
# nxsim key presses. A read-only factory profile is copied to "WALK" typed on the on-screen
# keyboard with the arrows and the append key; the trend quick start is named "WALK1" the same
# way and started from the trend schedule; its campaign folder and, after the power-off, the
# stored name are checked. One 800 x 480 PNG per step.
# Usage: monitor_quickstart_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=monitor-quickstart ALIVE_VNC_PORT=5991
. "$(dirname "$0")/alive_common.sh"
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 TREND=21 POWER_OFF=26
SOFT2=2 SOFT5=5 SOFT6=6 SOFT8=9
# The keyboard's focus starts on "1" (row 0, column 0 of four rows of ten, wrapping); soft
# key 4 appends the focused key. Upper case: Q W E ... on row 1, A S D ... on row 2, the clear
# key last on row 3.
append() { key $SOFT5; }
clear_text() { key $UP; key $LEFT; append; }   # from "1" to the clear key
type_walk() {                                      # from the clear key
  key $DOWN; key $DOWN; key $RIGHT; key $RIGHT; append  # W
  key $DOWN; key $LEFT; append                          # A
  key $LEFT; key $LEFT; append                          # L
  key $LEFT; append                                     # K
}

# The factory profile as the instrument writes its set-up: the user's profile of a first run.
start 1
key $BACK
stop
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
[ -f "$profile" ] || fail "no profile written at $profile"
mkdir -p "$NX_ROOT/tmp/Monitor_part"
factory="$NX_ROOT/tmp/Monitor_part/FACTORY.mup"
jq '. + {"MonitorExtraParameters": {}}' "$profile" > "$factory"
chmod 444 "$factory"

start 2
# Monitoring mode: measurement menu, column 2, row 2: the factory profile with its padlock.
key $SETUP; key $RIGHT; key $DOWN; key $ENTER; shot 01-selection-factory
# Soft key 4 copies: the keyboard, cleared, "WALK", enter.
key $SOFT5; shot 02-copy-keyboard
clear_text; type_walk; shot 03-copy-typed
key $ENTER; sleep 1; shot 04-selection-walk
walk="$NX_ROOT/tmp/User_part/monitor_profiles/WALK.mup"
[ -f "$walk" ] || fail "no copy at $walk"
jq -e . "$walk" > /dev/null || fail "$walk is not a profile"
stop

# Trend mode, on a fresh start: the measurement menu's first tile; soft key 1 its quick start;
# the Name row, last, one up from the first.
start 3
key $BACK
key $SETUP; key $ENTER; key $SOFT2; shot 05-trend-quick-start
key $UP; key $ENTER; shot 06-name-keyboard
clear_text; type_walk
key $UP; key $UP; key $RIGHT; key $RIGHT; key $RIGHT; append  # 1
key $ENTER; sleep 1; shot 07-trend-quick-start-walk1
# The trend schedule's quick start records under that name.
key $TREND; key $SOFT6; shot 08-trend-schedule
key $SOFT2; sleep 14; key $SOFT8; sleep 4; shot 09-trend-stopped
# The campaign's files carry its name; its records lie in a folder named by the period.
tre="$(find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Trend/*' -name WALK1.tre | head -n1)"
[ -n "$tre" ] || fail "no trend campaign WALK1 under $NX_ROOT/tmp/SD: $(find "$NX_ROOT/tmp/SD" -path '*/Trend/*')"
campaign="$(dirname "$tre")"
ls -R "$campaign" > "$out/campaign-files.txt"
[ -d "$campaign/3s" ] || fail "no 3 s records in $campaign"
"$sim" key tap $POWER_OFF > /dev/null
for _ in $(seq 60); do ! kill -0 $run 2>/dev/null && break; sleep 0.5; done
! kill -0 $run 2>/dev/null || fail "the instrument did not power off"
stop
name="$(jq -r '.TrendConfigurationQuickstart.Name.Value' "$profile")"
[ "$name" = WALK1 ] || fail "the stored trend quick-start name is $name"
echo "monitor quick-start alive: WALK.mup, campaign $(basename "$campaign"), stored name $name"
