#!/usr/bin/env bash
# A programmed monitoring session on the running instrument, from its schedule to its record
# data: two profiles in the pool, a read-only "FACTORY" in "/tmp/Monitor_part" and an
# editable "WALK" copied from it on the monitoring set-up's selection page and rewritten by
# the pool when a trend measure of it is ticked; the monitoring key and soft key 6 show the
# schedule, soft key 8 starts the programme (a first press takes the profile being edited, a
# second one the programme's corrected dates) and its session folder appears under
# "/tmp/SD/6103/Monitoring/"; once it records, soft key 8 stops it; soft key 5 lists the
# card's sessions and Enter opens the one recorded: "In progress..." while the model loads
# it, then its name, start, programmed stop and the ends of its three recordings, with the
# verdict icon under soft key 4. The shots stay in OUTPUT_FOLDER and their pixels are checked.
# Usage: monitor_schedule_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=monitor-schedule ALIVE_VNC_PORT=5993
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
MONITORING=17 SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10
SOFT3=1 SOFT5=5 SOFT6=6 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
factory="$NX_ROOT/tmp/Monitor_part/FACTORY.mup"
walk="$NX_ROOT/tmp/User_part/monitor_profiles/WALK.mup"
cards="$NX_ROOT/tmp/SD/6103/Monitoring"
# The on-screen keyboard's focus starts on "1" (four rows of ten, wrapping); soft key 5
# appends the focused key: the clear key is last on row 3, "W" "A" "L" "K" on rows 1 and 2.
append() { key $SOFT5; }
clear_text() { key $UP; key $LEFT; append; }
type_walk() {
  key $DOWN; key $DOWN; key $RIGHT; key $RIGHT; append  # W
  key $DOWN; key $LEFT; append                          # A
  key $LEFT; key $LEFT; append                          # L
  key $LEFT; append                                     # K
}
# Lines the instrument logged after line $1 of run2.log.
logged_since() { tail -n +"$(($1 + 1))" "$out/run2.log"; }
# Whether find finds something; polled once a second, at most $1 seconds.
found() { [ -n "$(find "$@" 2>/dev/null | head -n1)" ]; }
wait_found() { local n=$1; shift; for _ in $(seq "$n"); do found "$@" && return 0; sleep 1; done; return 1; }
# The card's monitoring folder at each step, kept beside the shots.
card() { { echo "== $1 $(date -u +%T)"; find "$cards" 2>/dev/null | sed "s|$cards||"; } >> "$out/card.txt"; }

# The read-only profile: the user's alarm, transient and first trend set-ups of a first run.
start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
mkdir -p "$(dirname "$factory")"
jq '{AlarmConfiguration, TransientAndSurgeConfiguration,
     TrendConfiguration: {TrendConfiguration1: .TrendConfiguration.TrendConfiguration1},
     MonitorExtraParameters: {}}' "$profile" > "$factory"
chmod 444 "$factory"

start 2
# The editable profile: the set-up's monitoring selection shows FACTORY with its padlock;
# soft key 5 copies it under the name typed; the copy is the profile being edited.
key $SETUP; key $RIGHT; key $DOWN; key $ENTER; shot 01-selection-factory
key $SOFT5; clear_text; type_walk; key $ENTER; sleep 1; shot 02-selection-walk
[ -f "$walk" ] || fail "no copy at $walk"
# The selection starts on whichever read-only profile the folder lists first (FACTORY or one of
# the instrument's factory profiles): the copy is of that one.
factory="$(for f in "$(dirname "$factory")"/*.mup; do cmp -s "$f" "$walk" && { echo "$f"; break; }; done)"
[ -n "$factory" ] || fail "$walk is not a copy of a read-only profile"
# Its overview, the trend cell, Enter on Urms (row 1, column 1): the pool writes it back.
key $SOFT3; shot 03-overview-walk
key $ENTER; shot 04-trend-page-walk
key $ENTER; sleep 1; shot 05-trend-urms-ticked
! cmp -s "$factory" "$walk" || fail "$walk was not rewritten by the instrument"
jq -e . "$walk" > /dev/null || fail "$walk does not read"
[ "$(jq -r '.TrendConfiguration.TrendConfiguration1.Measures.MeasuresRegister1.Value' "$walk")" != \
  "$(jq -r '.TrendConfiguration.TrendConfiguration1.Measures.MeasuresRegister1.Value' "$factory")" ] ||
  fail "the ticked measure is not in $walk"
[ -w "$walk" ] || fail "$walk is not editable"
[ ! -w "$factory" ] || [ "$(id -u)" = 0 ] || fail "$factory is writable"
key $BACK; key $BACK; key $BACK

# The schedule: the monitoring key opens the list, soft key 6 the schedule.
key $MONITORING; shot 06-monitoring-key
key $SOFT6; shot 07-schedule
# Soft key 8 until the instrument asks for the start (at most three presses: the profile
# being edited, then the corrected dates, then the start).
started=""
for press in 1 2 3; do
  n=$(wc -l < "$out/run2.log")
  key $SOFT8; sleep 2
  if logged_since "$n" | grep -q "start asked"; then started=$press; break; fi
done
[ -n "$started" ] || fail "soft key 8 did not start the monitoring (see $out/run2.log)"
wait_found 20 "$cards" -mindepth 1 -maxdepth 1 -type d -name '20*' || fail "no session folder under $cards"
session="$(find "$cards" -mindepth 1 -maxdepth 1 -type d -name '20*' | head -n1)"
card started
shot 08-schedule-started
# The programme's start lies on the next minutes: it records once its start document is there.
wait_found 200 "$session" -maxdepth 1 -name '*_start.mss' || fail "the session in $session never started"
card recording
sleep 5; shot 09-monitor-in-progress
# Stopped by soft key 8, unless its programmed minute ended it first.
ending="Date_Reached"
if ! found "$session" -maxdepth 1 -name '*_stop.mss'; then
  n=$(wc -l < "$out/run2.log")
  key $SOFT8
  logged_since "$n" | grep -q "stop asked" || fail "soft key 8 did not stop the session"
  ending="Manual"
fi
wait_found 60 "$session" -maxdepth 1 -name '*_stop.mss' || fail "the session in $session did not stop"
stopfile="$(find "$session" -maxdepth 1 -name '*_stop.mss' | head -n1)"
cp "$stopfile" "$out/"
jq -e --arg e "$ending" '.. | objects | select(has("StatusStop")) | .StatusStop.Value == $e' "$stopfile" \
  | grep -q true || fail "$stopfile did not end as $ending"
card stopped
sleep 2; shot 10-schedule-stopped
ls -R "$session" > "$out/session.txt"
for kind in Alarm Transient Trend; do
  [ -d "$session/$kind" ] || fail "no $kind folder in $session"
done

# The list of the card's sessions, the one recorded selected; Enter opens it, its results a
# second later.
key $SOFT5; sleep 2; shot 11-record-list
"$sim" key press $ENTER > /dev/null; sleep 0.4; "$sim" key release $ENTER > /dev/null
shot 12-record-data-loading
sleep 4; shot 13-record-data
stop

# What the record data screen shows, by its pixels: while loading, the message alone in the
# middle of an empty body; then the six field labels in the left column, the six values (the
# ends included) in the right one, and an icon in the warning slot under soft key 4.
python3 - "$out" <<'PY' || fail "the record data screen does not show the session (see the shots in $out)"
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
def inked(px, x0, x1, y0, y1):
    background = px(795, 300)
    return sum(1 for x in range(x0, x1) for y in range(y0, y1)
               if sum(abs(a - b) for a, b in zip(px(x, y), background)) > 150)
loading, shown = pixels("12-record-data-loading"), pixels("13-record-data")
assert inked(loading, 310, 490, 222, 250) > 60, "no message while loading"
assert inked(loading, 150, 300, 90, 380) == 0, "labels shown while loading"
rows = [(90 + 50 * r, 130 + 50 * r) for r in range(6)]
for r, (y0, y1) in enumerate(rows):
    assert inked(shown, 150, 372, y0, y1) > 40, f"no label on row {r}"
    assert inked(shown, 455, 790, y0, y1) > 40, f"no value on row {r}"
assert inked(shown, 310, 390, 408, 438) > 30, "no verdict icon under soft key 4"
PY
echo "session $session, started on press $started, ended $ending"
