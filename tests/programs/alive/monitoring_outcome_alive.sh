#!/usr/bin/env bash
# The outcome of a monitoring session on the running instrument: a session recorded as in
# monitoring_alive.sh (a profile "Alive" in the user's pool, the quick start of 2 "min") with
# one voltage dip on V1 during it; after its end the monitoring key (from another function)
# and Enter load it, soft key 4 shows its dashboard in day colours, a tap expands its DIPS
# tile, the dashboard again in night colours, and soft key 5 on the first menu page its DIPS
# table, which judges the dip: "Test failed", "1 issue". The shots stay in OUTPUT_FOLDER and
# their pixels are checked.
# Usage: monitoring_outcome_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=monitoring-outcome ALIVE_VNC_PORT=5989
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
MONITORING=17 SETUP=25 BACK=10 ENTER=13 DOWN=18 SOFT1=4 SOFT2=2 SOFT4=8 SOFT5=5 SOFT6=6
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
pool="$NX_ROOT/tmp/User_part/monitor_profiles"

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
mkdir -p "$pool"
# The dips division is judged only on a session whose trend records the voltages: the
# user's first trend set-up keeps the frequency alone, so the profile adds Arms, Urms and Vrms.
jq '{AlarmConfiguration, TransientAndSurgeConfiguration,
     TrendConfiguration: {TrendConfiguration1: .TrendConfiguration.TrendConfiguration1},
     MonitorExtraParameters: {}}
  | .TrendConfiguration.TrendConfiguration1.Measures.MeasuresRegister1.Value = "0x0000000F"' \
  "$profile" > "$pool/Alive.mup"
jq '.MonitorConfigurationQuickstart.Duration.Value = 2
  | .MonitorConfigurationQuickstart.DurationUnit.Value = "min"
  | .MonitorConfigurationQuickstart.ProfileName.Value = "Alive"' "$profile" > "$profile.new"
mv "$profile.new" "$profile"

start 2
key $MONITORING
key $SOFT6
key $SOFT2
# The start comes on the second 5-second boundary; the dip well inside the two minutes.
"$sim" scenario event dip start=+40 duration=1 depth=40 phases=1 > /dev/null
"$sim" scenario show > "$out/scenario.txt"
sleep 230
session="$(find "$NX_ROOT/tmp/SD" -path '*/Monitoring/*' -name '*_stop.mss' | head -n1)"
[ -n "$session" ] || fail "no session stop file under $NX_ROOT/tmp/SD"
jq -e '.. | objects | select(has("StatusStop")) | .StatusStop.Value == "Date_Reached"' "$session" \
  | grep -q true || fail "$session did not end on its date"
find "$NX_ROOT/tmp/SD" > "$out/card.txt"
# The dip in the card's class-A event log, which the dips division reads.
classa="$(find "$NX_ROOT/tmp/SD" -path '*/Log/Class-A_Events/*.class' | head -n1)"
[ -n "$classa" ] || fail "no class-A event log under $NX_ROOT/tmp/SD"
cp "$classa" "$out/"
jq -e '[.. | objects | select(has("Type") and .Type.Value == 1 and has("ResVal"))] | length >= 1' \
  "$classa" > /dev/null || fail "no dip in $classa"

shot 00-session-ended
# The monitoring key pressed again in the monitoring context right after the session's end.
key $MONITORING; shot 01-monitoring-key-after-end
# From another function, the list of the card's campaigns, the finished one first; its
# verdict comes a second after Enter.
key $SETUP; key $MONITORING; shot 02-campaign-list
key $ENTER; sleep 3; shot 03-campaign-loaded
key $SOFT4; sleep 2; shot 04-dashboard-day
# A tap on the DIPS tile expands it over the view; a second tap restores the grid.
python3 "$top/tests/programs/alive/nxvnctap.py" "$NX_VNC_PORT" 94 167; sleep 1; shot 05-dips-tile-expanded
python3 "$top/tests/programs/alive/nxvnctap.py" "$NX_VNC_PORT" 400 240; sleep 1
# Night colours: the display set-up's colour tab, its first row; then back to the campaign.
key $SETUP; key $SOFT2; key $DOWN; key $DOWN; key $ENTER; key $SOFT1; key $ENTER; key $BACK
key $MONITORING; key $ENTER; sleep 3
key $SOFT4; sleep 2; shot 06-dashboard-night
# The first menu page (shift 0) puts DIPS on soft key 5.
key $SOFT5; sleep 2; shot 07-dips-table
stop
# What the screens show, by their pixels: the DIPS tile framed in the error red and the
# interruptions tile in the success green, day and night; the expanded tile's frame across
# the view; the table's verdict ("Test failed", "1 issue") in red at the top right.
python3 - "$out" <<'PY' || fail "the outcome screens do not show the judged dip (see the shots in $out)"
import struct, sys, zlib
def pixels(name):
    data = open(f"{sys.argv[1]}/{name}.png", "rb").read()
    width, height = struct.unpack(">II", data[16:24])
    at, idat = 8, b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    raw = zlib.decompress(idat)  # every row unfiltered, as nxvncshot.py writes them
    return lambda x, y: tuple(raw[y * (3 * width + 1) + 1 + 3 * x:][:3])
red = lambda p: p[0] > 180 and p[1] < 90 and p[2] < 90
green = lambda p: p[1] > 180 and p[0] < 120 and p[2] < 120
for shot in ("04-dashboard-day", "06-dashboard-night"):
    px = pixels(shot)
    assert any(red(px(x, 160)) for x in range(6, 14)), f"{shot}: DIPS tile not red"
    assert any(green(px(x, 160)) for x in range(194, 202)), f"{shot}: INTERRUPTIONS tile not green"
px = pixels("05-dips-tile-expanded")
assert any(red(px(x, 250)) for x in range(760, 775)), "DIPS tile not expanded"
px = pixels("07-dips-table")
assert sum(red(px(x, y)) for x in range(700, 790) for y in range(85, 108)) > 40, "no verdict in red"
PY
jq -e '.DisplayConfiguration.ColorsConfiguration.NightModeActivated.Value == true' "$profile" > /dev/null ||
  fail "night mode not set in $profile"
echo "session $(dirname "$session")"
