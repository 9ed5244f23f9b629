#!/usr/bin/env bash
# The memory manager of the running instrument, looked at: NxApp on the simulated board, served
# over VNC inside a network namespace of its own, driven with nxsim key presses; two snapshots
# from the photo key are copied from the card to the simulated USB key, compared, then deleted;
# then the monitoring profiles: a read-only factory profile browsed and left unchanged, an
# editable one chosen and its first alarm slot enabled, the quick start set to it, another
# deleted, the files checked with jq after the power-off. One 800 x 480 PNG per step.
# Usage: memory_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=memory ALIVE_VNC_PORT=5979
. "$(dirname "$0")/alive_common.sh"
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

# Monitoring profiles, made from the user's profile that the power-off wrote with the same
# serializers: a read-only factory profile and two editable ones.
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
[ -f "$profile" ] || fail "no profile written at $profile"
factory="$NX_ROOT/tmp/Monitor_part/EN50160.mup"
editable="$NX_ROOT/tmp/User_part/monitor_profiles"
mkdir -p "$editable"
jq '. + {"MonitorExtraParameters": {}}' "$profile" > "$factory"
cp "$factory" "$editable/SITE_A.mup"; cp "$factory" "$editable/SITE_B.mup"
chmod 444 "$factory"
factory_sum="$(sha256sum < "$factory")"
[ "$(jq -c '.AlarmConfiguration.AlarmNum01.Enable.Value' "$editable/SITE_A.mup")" = false ] || fail "alarm slot 1 already enabled"
start 2
# Monitoring: measurement menu, column 2, row 2. The selection page edits the first profile of
# the pool, the read-only one.
key $SETUP; key $RIGHT; key $DOWN; key $ENTER; shot 05-monitor-selection-factory
# Rename (soft key 6) and delete (soft key 7, enter) are inert on it.
key $SOFT6; key $SOFT7; key $ENTER
[ -f "$factory" ] || fail "the read-only profile was deleted"
# Its overview (soft key 3), column 2 row 1: its alarm page, browsed; slot 1 cannot be defined.
key $SOFT3; key $RIGHT; key $ENTER; shot 06-monitor-alarms-factory
key $ENTER; key $UP; key $ENTER; key $LEFT; key $ENTER
[ "$(sha256sum < "$factory")" = "$factory_sum" ] || fail "the read-only profile changed"
# Back to the overview, soft key 1 to the selection; right chooses SITE_A, editable.
key $BACK; key $SOFT1; key $RIGHT; shot 07-monitor-selection-site-a
# Its alarm page: slot 1 defined as the frequency alarm, then enabled; each edit is in the
# file at once.
key $SOFT3; key $RIGHT; key $ENTER
key $ENTER; key $UP; key $ENTER; key $LEFT; key $ENTER; shot 08-monitor-alarm-enabled
[ "$(jq -c '.AlarmConfiguration.AlarmNum01.Enable.Value' "$editable/SITE_A.mup")" = true ] || fail "alarm slot 1 of SITE_A not written at once"
# The quick start (soft key 2 of the selection): right twice on its profile row chooses the
# pool's first profile, then SITE_A.
key $BACK; key $SOFT1; key $SOFT2; key $RIGHT; key $RIGHT; shot 09-monitor-quick-start
# Back to the selection: right chooses SITE_B; soft key 7 and enter delete it.
key $SOFT1; key $RIGHT; shot 10-monitor-selection-site-b
key $SOFT7; key $ENTER; sleep 1; shot 11-monitor-site-b-deleted
[ ! -e "$editable/SITE_B.mup" ] || fail "SITE_B was not deleted"
stop

# After the power-off: SITE_A's file holds its first alarm slot, the frequency alarm enabled;
# the factory profile is as it was; the user's profile starts SITE_A on the quick start.
slot="$(jq -c '.AlarmConfiguration.AlarmNum01' "$editable/SITE_A.mup")"
echo "SITE_A alarm slot 1: $slot"
[ "$(echo "$slot" | jq -c '.Enable.Value')" = true ] || fail "alarm slot 1 of SITE_A not enabled"
[ "$(echo "$slot" | jq -c '.AlarmType.Value')" = '"Hz"' ] || fail "alarm slot 1 of SITE_A is not the frequency alarm"
[ "$(sha256sum < "$factory")" = "$factory_sum" ] || fail "the read-only profile changed"
[ "$(ls "$editable")" = SITE_A.mup ] || fail "editable profiles left: $(ls "$editable")"
quick="$(jq -r '.MonitorConfigurationQuickstart.ProfileName.Value' "$profile")"
echo "monitoring quick start profile: $quick"
[ "$quick" = SITE_A ] || fail "the quick start starts $quick, not SITE_A"
echo "memory setup alive: all steps passed"
