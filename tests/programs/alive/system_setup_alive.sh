#!/usr/bin/env bash
# The date, time, time-zone and network set-up pages of the running instrument, looked at:
# NxApp on the simulated board, served over VNC inside a network namespace of its own,
# driven with nxsim key presses, a scripted connman (nxfakeconnman) on the run's bus
# offering Wi-Fi networks; one 800 x 480 PNG per step, and the settings checked in the
# user's profile after the power-off.
# Usage: system_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=system-setup ALIVE_VNC_PORT=5979
source "$(dirname "$0")/alive_common.sh"

# The radio module's coexistence switch and connman's process, as the board has them: the
# simulated board has neither.
mkdir -p "$NX_ROOT/usr/share/redpine" "$NX_ROOT/fakebin"
printf '#!/bin/sh\nexit 0\n' > "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh"
printf '#!/bin/sh\n[ "$1" = connmand ] && exit 0\nexec /usr/bin/pidof "$@"\n' > "$NX_ROOT/fakebin/pidof"
chmod +x "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh" "$NX_ROOT/fakebin/pidof"
export PATH="$NX_ROOT/fakebin:$PATH"

run=""
connman=""
start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  # The scripted connman joins the run's bus as soon as it exists.
  for _ in $(seq 600); do [ -s "$NX_ROOT/run/bus.address" ] && break; sleep 0.2; done
  bus="$(head -n1 "$NX_ROOT/run/bus.address")"
  DBUS_SYSTEM_BUS_ADDRESS="$bus" "$build/tests/nxfakeconnman" > "$out/connman$1.log" 2>&1 &
  connman=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log"
  sleep 3
}
stop() {
  kill -TERM "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  run=""
  if [ -n "$connman" ]; then kill -TERM "$connman" 2>/dev/null || true; wait "$connman" 2>/dev/null || true; fi
  connman=""
}
trap 'stop' EXIT
fakeconnman() {
  busctl --address="$bus" call com.tervane.NxTest.FakeConnman /nxtest com.tervane.NxTest.FakeConnman "$@"
}
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# The second set-up menu: date/time is the second entry of its first column.
key $SETUP; key $SOFT2; key $DOWN; key $ENTER; shot 01-date-time
# Manual source: row 2, the editor, the year one up, enter.
key $DOWN; key $ENTER; shot 02-date-time-editor
key $RIGHT; key $RIGHT; key $UP; shot 03-year-up
key $ENTER; sleep 3; shot 04-header-new-year
# The time zones open on the configured one, UTC on page 4: three pages back to the first,
# whose third label is Alaska.
key $SOFT2; shot 05-time-zones
key $SOFT3; key $SOFT3; key $SOFT3
key $DOWN; key $DOWN; key $ENTER; sleep 2; shot 06-zone-chosen
key $BACK; key $BACK
# The network entry is the second of the second column.
key $SETUP; key $SOFT2; key $DOWN; key $RIGHT; key $ENTER; shot 07-network
# Ethernet with DHCP off (the default): from row 1 to the address, its last octet ten up.
jq -e '.EthernetConfiguration.DHCP.Value == false' "$profile" > /dev/null || fail "Ethernet DHCP is not off"
key $DOWN; key $ENTER; shot 08-address-editor
for _ in $(seq 10); do key $RIGHT; done
key $UP; key $ENTER; shot 09-address-stored
# The Wi-Fi station's tab: soft key 7 scans, the fake connman offers its networks.
fakeconnman AddTechnology 'sa{sv}' wifi 3 Type s wifi Powered b false Connected b false > /dev/null
for n in $(seq -w 1 13); do
  fakeconnman AddScanResult 'oa{sv}' "/net/connman/service/wifi_alive_${n}_managed_psk" 4 \
    Type s wifi Name s "AliveNet$n" Strength y $((20 + 5 * 10#$n)) Security as 1 psk > /dev/null
done
key $SOFT3; shot 10-wifi
key $SOFT7; sleep 20; shot 11-scan-list
key $DOWN; key $ENTER; sleep 1; shot 12-network-picked
stop
echo "profile: zone $(jq -c '.DateTime.TimeZone.Value' "$profile")," \
  "address $(jq -c '.EthernetConfiguration.IpAddr.Value' "$profile"), SSID $(jq -c '.WifiConfiguration.SSID.Value' "$profile")"
jq -e '.DateTime.TimeZone.Value == "(GMT-09:00) Alaska"' "$profile" > /dev/null || fail "the time zone is not kept"
jq -e '.EthernetConfiguration.IpAddr.Value == "192.168.2.13"' "$profile" > /dev/null ||
  fail "the Ethernet address is not kept"
jq -e '.WifiConfiguration.SSID.Value == "AliveNet02"' "$profile" > /dev/null ||
  fail "the picked Wi-Fi network is not kept"
echo "system setup alive: all steps passed"
