#!/usr/bin/env bash
# The relay channel on the running instrument: NxApp on the simulated board with a scripted
# connman (nxfakeconnman) on the run's bus and a stand-in relay (nxtestrelay) on loopback,
# named in the root's /opt/relay.ini. Ethernet is started from its set-up page; once the link
# is online the instrument enables the relay, connects out, authenticates, and answers the
# relayed '*IDN?' encrypted; the relay prints the decrypted answer. One shot per step.
# Usage: relay_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=relay ALIVE_VNC_PORT=5981
source "$(dirname "$0")/alive_common.sh"

# The radio module's coexistence switch and connman's process, as the board has them.
mkdir -p "$NX_ROOT/usr/share/redpine" "$NX_ROOT/fakebin" "$NX_ROOT/opt"
printf '#!/bin/sh\nexit 0\n' > "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh"
printf '#!/bin/sh\n[ "$1" = connmand ] && exit 0\nexec /usr/bin/pidof "$@"\n' > "$NX_ROOT/fakebin/pidof"
chmod +x "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh" "$NX_ROOT/fakebin/pidof"
export PATH="$NX_ROOT/fakebin:$PATH"
relay_port=47011
printf 'hosts=127.0.0.1\nports=%s\n' "$relay_port" > "$NX_ROOT/opt/relay.ini"
chmod 600 "$NX_ROOT/opt/relay.ini"

connman="" relay=""
start() {
  "$top/scripts/run" > "$out/run.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do [ -s "$NX_ROOT/run/bus.address" ] && break; sleep 0.2; done
  bus="$(head -n1 "$NX_ROOT/run/bus.address")"
  DBUS_SYSTEM_BUS_ADDRESS="$bus" "$build/tests/nxfakeconnman" > "$out/connman.log" 2>&1 &
  connman=$!
  for _ in $(seq 100); do grep -q ready "$out/connman.log" 2>/dev/null && break; sleep 0.1; done
  fakeconnman AddTechnology 'sa{sv}' ethernet 3 Type s ethernet Powered b false Connected b false > /dev/null
  fakeconnman AddService 'oa{sv}' "$eth" 2 Type s ethernet \
    Ethernet 'a{sv}' 4 Interface s eth0 Address s 02:4E:58:00:00:01 MTU q 1500 Method s auto > /dev/null
  for _ in $(seq 600); do grep -q "start-up done" "$out/run.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run.log"
  sleep 3
}
stop() {
  [ -n "$run" ] && { kill -TERM "$run" 2>/dev/null || true; wait "$run" 2>/dev/null || true; }
  [ -n "$connman" ] && { kill -TERM "$connman" 2>/dev/null || true; wait "$connman" 2>/dev/null || true; }
  [ -n "$relay" ] && { kill -TERM "$relay" 2>/dev/null || true; wait "$relay" 2>/dev/null || true; }
  run="" connman="" relay=""
  rm -rf "$NX_ROOT"
}
trap 'stop' EXIT
fakeconnman() {
  busctl --address="$bus" call com.tervane.NxTest.FakeConnman /nxtest com.tervane.NxTest.FakeConnman "$@"
}
eth=/net/connman/service/ethernet_024e58000001_cable
SETUP=25 DOWN=18 RIGHT=15 ENTER=13 BACK=10 SOFT5=5 SOFT8=9

"$build/tests/nxtestrelay" "$relay_port" '*IDN?' > "$out/relay.log" 2>&1 &
relay=$!
start
key $BACK # the sudden-loss notice of a fresh root
# The network entry is the second of the second column of the second set-up menu.
key $SETUP; key 2; key $DOWN; key $RIGHT; key $ENTER; shot 01-ethernet
key $SOFT8; sleep 2; shot 02-ethernet-starting
# connman brings the cable up and reports its address: the link is online.
fakeconnman SetProperty osvb "$eth" IPv4 'a{sv}' 3 Method s manual Address s 127.0.0.2 Netmask s 255.0.0.0 true > /dev/null
fakeconnman SetProperty osvb /net/connman/technology/ethernet Connected b true true > /dev/null
sleep 3; shot 03-ethernet-online
key $SOFT5; shot 04-relay-page
for _ in $(seq 60); do grep -q -E "answer|acknowledged|no instrument|ended" "$out/relay.log" && break; sleep 1; done
sleep 2; shot 05-relay-connected
cat "$out/relay.log"
grep -q "answer" "$out/relay.log" || fail "the relay got no answer"
echo "all steps passed"
