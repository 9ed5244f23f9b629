#!/usr/bin/env bash
# Relay requesters' sessions past their connection, their refusals and the stop, on the running
# instrument: NxApp on the simulated board, online through a scripted connman, connected to a
# scripted stand-in relay (nxtestrelay -). A requester inside an upload whose connection ends
# goes on on the next one, after the user stops and starts Ethernet; one sends a record over 16
# MiB inside an upload, then the rest of its block; 16,700 requesters owe rests at once while
# others are answered; requests of NULs only; a requester's question and upload start while a
# TCP line holds the interpreter; a requester inside a message when the instrument powers off,
# and its rest after the instrument has started again.
# No line of a rest may run (the victim stays), every request is told, in its requester's order.
# Usage: relay_sessions_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=relaysessions ALIVE_VNC_PORT=5986
source "$(dirname "$0")/alive_common.sh"

mkdir -p "$NX_ROOT/usr/share/redpine" "$NX_ROOT/fakebin" "$NX_ROOT/opt"
printf '#!/bin/sh\nexit 0\n' > "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh"
printf '#!/bin/sh\n[ "$1" = connmand ] && exit 0\nexec /usr/bin/pidof "$@"\n' > "$NX_ROOT/fakebin/pidof"
chmod +x "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh" "$NX_ROOT/fakebin/pidof"
export PATH="$NX_ROOT/fakebin:$PATH"
relay_port=47014
printf 'hosts=127.0.0.1\nports=%s\n' "$relay_port" > "$NX_ROOT/opt/relay.ini"
chmod 600 "$NX_ROOT/opt/relay.ini"

connman="" relay=""
stop_all() {
  exec 3>&- 2>/dev/null || true
  stop
  [ -n "$connman" ] && { kill -TERM "$connman" 2>/dev/null || true; wait "$connman" 2>/dev/null || true; }
  [ -n "$relay" ] && { kill -TERM "$relay" 2>/dev/null || true; wait "$relay" 2>/dev/null || true; }
  rm -rf "$NX_ROOT"
}
trap 'stop_all' EXIT
fakeconnman() {
  busctl --address="$bus" call com.tervane.NxTest.FakeConnman /nxtest com.tervane.NxTest.FakeConnman "$@"
}
eth=/net/connman/service/ethernet_024e58000001_cable
SETUP=25 DOWN=18 RIGHT=15 ENTER=13 BACK=10 SOFT8=9

mkfifo "$NX_ROOT/relay.steps"
"$build/tests/nxtestrelay" "$relay_port" - < "$NX_ROOT/relay.steps" > "$out/relay.log" 2>&1 &
relay=$!
exec 3> "$NX_ROOT/relay.steps"
step() { echo "$*" >&3; }
lines() { grep -c -x -F -- "$1" "$out/relay.log" || true; }
await_line() { for _ in $(seq 300); do [ "$(lines "$1")" -ge "$2" ] && return 0; sleep 0.1; done; fail "relay: line '$1' not seen $2 times"; }
answered() { grep -c -E "^answer $2/$1: " "$out/relay.log" || true; }
await_answer() { for _ in $(seq 300); do [ "$(answered "$1" "$2")" -ge "$3" ] && return 0; sleep 0.1; done; fail "relay: no answer $2/$1"; }
# The line number of a line of the relay's log, first seen.
at() { grep -n -x -F -m1 -- "$1" "$out/relay.log" | cut -d: -f1; }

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
for _ in $(seq 600); do started "$out/run.log" && break; sleep 0.5; done
started "$out/run.log" || fail "the instrument did not start"
sleep 3
port="$(grep -oE "remote control listening on TCP port [0-9]+" "$out/run.log" | tail -n1 | grep -oE "[0-9]+$")"
tcp() {
  python3 - "$port" "$@" <<'EOF'
import socket, sys, time
port, line, hold = int(sys.argv[1]), sys.argv[2].encode(), float(sys.argv[3])
s = socket.create_connection(("127.0.0.1", port), timeout=60)
s.sendall(line)
if hold > 0:
    s.sendall(b" " * 16500)
    end = time.time() + hold
    while time.time() < end:
        time.sleep(0.4)
        s.sendall(b" ")
s.sendall(b"\n")
data = b""
s.settimeout(20)
try:
    while not data.endswith(b"\n\r"):
        chunk = s.recv(65536)
        if not chunk:
            break
        data += chunk
except socket.timeout:
    pass
print(data.decode(errors="replace").strip())
EOF
}
online() {
  fakeconnman SetProperty osvb "$eth" IPv4 'a{sv}' 3 Method s manual Address s 127.0.0.2 Netmask s 255.0.0.0 true > /dev/null
  fakeconnman SetProperty osvb /net/connman/technology/ethernet Connected b true true > /dev/null
}
# Until the TCP channel answers (it listens again a while after the network came back).
tcp_ready() { for _ in $(seq 30); do [ "$(tcp '*OPC?' 0 2>/dev/null)" = "1" ] && return 0; sleep 1; done; fail "TCP not answered"; }
rss() {
  local p
  for p in $(pidof NxApp || true); do
    if grep -qxz "NX_ROOT=$NX_ROOT" "/proc/$p/environ" 2>/dev/null; then
      awk '/^VmRSS/ { print $2 }' "/proc/$p/status"
      return 0
    fi
  done
  echo 0
}

# The Ethernet page, Ethernet started: the instrument goes online and the relay is connected.
key $BACK
key $SETUP; key 2; key $DOWN; key $RIGHT; key $ENTER
key $SOFT8; sleep 2
online
for _ in $(seq 60); do grep -q "instrument authenticated" "$out/relay.log" && break; sleep 1; done
grep -q "instrument authenticated" "$out/relay.log" || fail "the relay saw no instrument"
shot 01-ethernet-page-relay-connected
sd="$NX_ROOT/tmp/SD"
run_log="$out/run.log"
printf victim > "$sd/victim.txt"

# 1. A requester inside an upload when its connection ends goes on on the next one: the user
#    stops and starts Ethernet, the relay authenticates again, the rest of the block (lines that
#    would delete the victim) is refused and the question after it answered.
step 'bytes 8001 8002 MMEM:DATA "r7.txt",#3500'
step 'block 8001 8002 50 \nMMEM:DEL "victim.txt"\n'
await_line "ack 8001" 2
step "reconnect"
sleep 5
key $SOFT8; sleep 3
key $SOFT8; sleep 2
online
for _ in $(seq 60); do grep -q "connected again" "$out/relay.log" && break; sleep 1; done
grep -q "connected again" "$out/relay.log" || fail "the relay saw no second connection"
step 'block 8001 8002 450 \nMMEM:DEL "victim.txt"\n'
step 'bytes 8001 8002 *IDN?\n'
await_answer 8001 8002 1
[ "$(lines "nack 8001")" -ge 1 ] || fail "the rest on the next connection not refused"
[ -e "$sd/victim.txt" ] || fail "the rest of an upload ran on the next connection"
[ ! -e "$sd/r7.txt" ] || fail "the upload cut by its connection's end was written"
echo "1: rest on the next connection refused, victim kept"

# 2. A record over 16 MiB inside an upload is refused, its bytes read as the block's: its
#    requester's next record, the block's last 200,000 bytes of lines, is refused too, the
#    question after it answered.
step 'bytes 9501 9502 MMEM:DATA "s.bin",#817000000'
await_line "ack 9501" 1
step 'block 9501 9502 16800000 x'
await_line "nack 9501" 1
step 'block 9501 9502 200000 \nMMEM:DEL "victim.txt"\n'
await_line "nack 9501" 2
step 'bytes 9501 9502 *IDN?\n'
await_answer 9501 9502 1
[ -e "$sd/victim.txt" ] || fail "the rest of a record over 16 MiB ran"
[ ! -e "$sd/s.bin" ] || fail "the upload of a record over 16 MiB was written"
grep -E "longer than|refused" "$out/run.log" | tail -n 3
echo "2: record over 16 MiB refused, its next record refused, victim kept"

# 3. A flood of owing requesters: 16,700 inside an upload of a block that does not end. A
#    requester answered before it and one new are answered after it, within a second.
step "request 5 6 *OPC?"
await_answer 5 6 1
before="$(rss)"
step 'flood 16700 20001 MMEM:DATA "z.txt",#9999999999zzzzzzzzzz'
for _ in $(seq 300); do [ "$(grep -c -E '^n?ack (2[0-9]{4}|[3-5][0-9]{4})$' "$out/relay.log")" -ge 16700 ] && break; sleep 0.2; done
during="$(rss)"
t0="$(date +%s%3N)"
step "request 5 6 *OPC?"
step "request 7 8 *OPC?"
await_answer 5 6 2
await_answer 7 8 1
echo "3: flood told $(grep -c -E '^n?ack (2[0-9]{4}|[3-5][0-9]{4})$' "$out/relay.log") times; answered $(( $(date +%s%3N) - t0 )) ms after; rss $before kB before, $during kB after"

# Those taken inside their uploads are dropped once quiet for 6 s, each told.
for _ in $(seq 100); do [ "$(grep -c -E '^nack (2[0-9]{4}|[3-5][0-9]{4})$' "$out/relay.log")" -ge 16700 ] && break; sleep 0.2; done
[ "$(grep -c -E '^nack (2[0-9]{4}|[3-5][0-9]{4})$' "$out/relay.log")" -ge 16700 ] || fail "the flooders not all told"
[ "$(grep -c -E 'requesters inside a message, request from' "$run_log")" -le 2 ] || fail "the flood flooded the log"

# 4. Requests of NULs only (a NUL, a blank and a NUL, CR NUL LF) run nothing and are acknowledged.
step 'bytes 61 62 \0'
step 'bytes 63 64 \t\0'
step 'bytes 65 66 \r\0\n'
await_line "ack 61" 1; await_line "ack 63" 1; await_line "ack 65" 1
echo "4: NUL-only requests acknowledged"

# 5. While a TCP line holds the interpreter 3 s, a requester's question, then the start of its
#    upload: the question's answer comes before the upload's ACK.
tcp_ready
tcp '*IDN?' 3 > "$out/tcp5.txt" &
held=$!
sleep 1
step "request 9601 9602 *IDN?"
sleep 0.2
step 'bytes 9601 9602 MMEM:DATA "o.txt",#3100abc'
wait $held
await_answer 9601 9602 1
await_line "ack 9601" 1
a="$(grep -n -E -m1 '^answer 9602/9601: ' "$out/relay.log" | cut -d: -f1)"
[ "$a" -lt "$(at "ack 9601")" ] || fail "the upload's ACK came before the question's answer"
echo "5: answer before ACK for 9601"
shot 02-after-the-walk

# 6. The power-off while a requester is inside a message: it is told (a NACK) before the
#    connection ends.
step 'bytes 9701 9702 MMEM:DATA "p.txt",#3100abc'
await_line "ack 9701" 1
stop
for _ in $(seq 100); do grep -q "connection ended" "$out/relay.log" && break; sleep 0.1; done
[ "$(lines "nack 9701")" -ge 1 ] || fail "the requester inside a message at the stop not told"
last_end="$(grep -n -x -F -- "connection ended" "$out/relay.log" | tail -n1 | cut -d: -f1)"
[ "$(at "nack 9701")" -lt "$last_end" ] || fail "told after the connection ended"
[ -e "$sd/victim.txt" ] || fail "the victim went"
echo "6: NACK at the stop"
grep -qx 9701 "$NX_ROOT/tmp/User_part/relayRestsOwed" || fail "who owed a rest not kept across the power-off"

# 7. Started again, the instrument connects to the relay once more: what 9701 sends, the rest of
#    its upload among it, is refused until it has been quiet 10 minutes; another is answered.
step "reconnect"
kill -TERM "$connman" 2>/dev/null || true; wait "$connman" 2>/dev/null || true
rm -f "$NX_ROOT/run/bus.address"
"$top/scripts/run" > "$out/run2.log" 2>&1 &
run=$!
for _ in $(seq 600); do [ -s "$NX_ROOT/run/bus.address" ] && break; sleep 0.2; done
bus="$(head -n1 "$NX_ROOT/run/bus.address")"
DBUS_SYSTEM_BUS_ADDRESS="$bus" "$build/tests/nxfakeconnman" > "$out/connman2.log" 2>&1 &
connman=$!
for _ in $(seq 100); do grep -q ready "$out/connman2.log" 2>/dev/null && break; sleep 0.1; done
fakeconnman AddTechnology 'sa{sv}' ethernet 3 Type s ethernet Powered b false Connected b false > /dev/null
fakeconnman AddService 'oa{sv}' "$eth" 2 Type s ethernet \
  Ethernet 'a{sv}' 4 Interface s eth0 Address s 02:4E:58:00:00:01 MTU q 1500 Method s auto > /dev/null
for _ in $(seq 600); do started "$out/run2.log" && break; sleep 0.5; done
started "$out/run2.log" || fail "the instrument did not start again"
sleep 3
online
for _ in $(seq 20); do [ "$(grep -c "connected again" "$out/relay.log")" -ge 2 ] && break; sleep 1; done
if [ "$(grep -c "connected again" "$out/relay.log")" -lt 2 ]; then
  key $BACK; key $SETUP; key 2; key $DOWN; key $RIGHT; key $ENTER
  key $SOFT8; sleep 3; key $SOFT8; sleep 2
  online
fi
for _ in $(seq 60); do [ "$(grep -c "connected again" "$out/relay.log")" -ge 2 ] && break; sleep 1; done
[ "$(grep -c "connected again" "$out/relay.log")" -ge 2 ] || fail "the relay saw no connection after the start"
grep -E "owed a rest at the power-off" "$out/run2.log" || true
step 'block 9701 9702 97 \nMMEM:DEL "victim.txt"\n'
step 'bytes 9703 9704 *IDN?\n'
await_answer 9703 9704 1
await_line "nack 9701" 2
[ -e "$sd/victim.txt" ] || fail "the rest of an upload cut by the power-off ran after the start"
[ ! -e "$sd/p.txt" ] || fail "the upload cut by the power-off was written"
echo "7: rest after the power-off refused"
echo "all steps passed"
