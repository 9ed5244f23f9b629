#!/usr/bin/env bash
# Relay requests that wait on the running instrument: NxApp on the simulated board, online
# through a scripted connman, connected to a scripted stand-in relay (nxtestrelay -). A TCP
# client keeps the interpreter inside one long line (more than its ring holds, the rest typed
# slowly) while the relay sends requests, the e-mail page's test mail goes through the relay,
# and then many requests queue, one is cut mid-record, requesters' chunks interleave, a message
# spans two requests, a gap cuts an upload, a mail is refused, and the connection ends while
# answers wait. Every answer must reach its own requester, the mail must complete
# while the line is held, the refused one must warn on the e-mail page. One shot per step.
# Usage: relay_queue_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=relayqueue ALIVE_VNC_PORT=5984
source "$(dirname "$0")/alive_common.sh"

mkdir -p "$NX_ROOT/usr/share/redpine" "$NX_ROOT/fakebin" "$NX_ROOT/opt"
printf '#!/bin/sh\nexit 0\n' > "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh"
printf '#!/bin/sh\n[ "$1" = connmand ] && exit 0\nexec /usr/bin/pidof "$@"\n' > "$NX_ROOT/fakebin/pidof"
chmod +x "$NX_ROOT/usr/share/redpine/switch_coex_mode.sh" "$NX_ROOT/fakebin/pidof"
export PATH="$NX_ROOT/fakebin:$PATH"
relay_port=47012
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
SETUP=25 DOWN=18 RIGHT=15 ENTER=13 BACK=10 SOFT4=8 SOFT5=5 SOFT8=9

# The relay's steps come through a pipe, as this script sends them.
mkfifo "$NX_ROOT/relay.steps"
"$build/tests/nxtestrelay" "$relay_port" - < "$NX_ROOT/relay.steps" > "$out/relay.log" 2>&1 &
relay=$!
exec 3> "$NX_ROOT/relay.steps"
step() { echo "$*" >&3; }
seen() { grep -c -F -- "$1" "$out/relay.log" || true; }
await() { for _ in $(seq 200); do [ "$(seen "$1")" -ge "$2" ] && return 0; sleep 0.1; done; fail "relay: '$1' not seen $2 times"; }
# Whole lines only: "ack 31" is not "nack 31" nor "ack 3101".
lines() { grep -c -x -F -- "$1" "$out/relay.log" || true; }
await_line() { for _ in $(seq 200); do [ "$(lines "$1")" -ge "$2" ] && return 0; sleep 0.1; done; fail "relay: line '$1' not seen $2 times"; }

# The instrument, with connman on its bus before its network contexts ask.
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

# A client of the TCP channel: a line and its answer (after an optional hold: the line is sent
# as more than the ring holds, the rest typed slowly for hold seconds; -1: a set form, no answer).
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
s.settimeout(20 if hold >= 0 else 1)  # a set form answers nothing
try:
    while not data.endswith(b"\n\r"):
        chunk = s.recv(65536)
        if not chunk:
            break
        data += chunk
        s.settimeout(1)  # a block answer ends with its length
except socket.timeout:
    pass
print(data.decode(errors="replace").strip())
EOF
}

# The e-mail recipient, set remotely in its section's document.
doc="$(tcp 'CONT:NET:EMAIL?' 0)"
json="$(printf '%s' "$doc" | sed -E 's/^#[0-9]//; s/^[0-9]+//')"
json="$(printf '%s' "$json" | python3 -c 'import json,sys; d=json.load(sys.stdin); d["Recipient"]["Value"]="ops@example.com"; print(json.dumps(d))')"
printf '%s' "$doc" > "$out/email-doc.txt"
len=${#json}
tcp "CONT:NET:EMAIL #${#len}$len$json" -1 > /dev/null
tcp 'SYST:ERR?' 0 | tee "$out/recipient.txt"
grep -q '^0' "$out/recipient.txt" || fail "recipient not set"

key $BACK # the sudden-loss notice of a fresh root
key $SETUP; key 2; key $DOWN; key $RIGHT; key $ENTER
key $SOFT8; sleep 2
fakeconnman SetProperty osvb "$eth" IPv4 'a{sv}' 3 Method s manual Address s 127.0.0.2 Netmask s 255.0.0.0 true > /dev/null
fakeconnman SetProperty osvb /net/connman/technology/ethernet Connected b true true > /dev/null
for _ in $(seq 60); do grep -q "instrument authenticated" "$out/relay.log" && break; sleep 1; done
grep -q "instrument authenticated" "$out/relay.log" || fail "the relay saw no instrument"
key $SOFT5; key $SOFT4; shot 01-email-page

# 1. The issue's case: two requests and a test mail while a TCP line holds the interpreter
#    for 9 s past the second.
tcp '*IDN?' 12 > "$out/tcp1.txt" &
held=$!
sleep 1.5
step "request 11 12 *IDN?"
sleep 0.5
step "request 13 14 *OPC?"
key $SOFT8
await "mail recorded" 1
[ "$(seen "answer")" -eq 0 ] || fail "answered while the line was held?"
shot 02-mail-sent-while-held
wait $held
await "answer" 2
grep -q "answer 12/11: " "$out/relay.log" || fail "*IDN? not answered to 11"
grep -q "answer 14/13: 1" "$out/relay.log" || fail "*OPC? not answered to 13"
grep -q "MAKER\|," "$out/tcp1.txt" || fail "the TCP line was not answered"
step "request 15 16 *OPC?"
await "answer 16/15: 1" 1

# 2. Many queued: 300 requests behind a held line, each answered to its own requester. Padded,
#    they are more than the relay ring holds.
pad="$(printf '%100s' '')"
tcp '*IDN?' 4 > "$out/tcp2.txt" &
held=$!
sleep 1.5
for i in $(seq 0 299); do step "request $((1000 + 2 * i)) $((1001 + 2 * i)) *OPC?$pad"; done
wait $held
queued() { grep -c -E "^answer 1[0-9]{3}/1[0-9]{3}: " "$out/relay.log" || true; }
for _ in $(seq 100); do [ "$(queued)" -ge 300 ] && break; sleep 0.2; done
bad=0
for i in $(seq 0 299); do grep -q "answer $((1001 + 2 * i))/$((1000 + 2 * i)): 1" "$out/relay.log" || bad=$((bad + 1)); done
[ "$bad" -eq 0 ] || fail "$bad of 300 queued requests not answered to their own requester"

# 2b. A flood behind a held line: 10000 requests at once, more than the queue takes. Each is
#     answered to its own requester or refused (NACK) with its own source, none twice, and the
#     instrument's memory stays bounded.
# This run's NxApp (other instruments may run beside it), its resident memory in kB.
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
before="$(rss)"
tcp '*IDN?' 4 > "$out/tcp2b.txt" &
held=$!
sleep 1.5
step "flood 10000 5001 *OPC?"
sleep 1.5
during="$(rss)"
wait $held
flooded() { grep -c -E "^(answer [0-9]+/([5-9][0-9]{3}|[12][0-9]{4}): 1|nack ([5-9][0-9]{3}|[12][0-9]{4}))$" "$out/relay.log" || true; }
for _ in $(seq 150); do [ "$(flooded)" -ge 10000 ] && break; sleep 0.2; done
echo "flood: rss $before kB before, $during kB while queued, $(rss) kB after; $(grep -c '^nack ' "$out/relay.log") refused"
python3 - "$out/relay.log" <<'EOF2' || fail "the flood's answers are lost, doubled or misaddressed"
import re, sys
seen = {}
for line in open(sys.argv[1]):
    m = re.match(r"^answer (\d+)/(\d+): (.*)$", line) or re.match(r"^nack (\d+)$", line)
    if not m:
        continue
    if line.startswith("answer"):
        dst, src = int(m.group(1)), int(m.group(2))
        if not 5001 <= src <= 24999:
            continue
        ok = dst == src + 1 and m.group(3) == "1"
    else:
        src, ok = int(m.group(1)), True
    seen[src] = seen.get(src, 0) + (1 if ok else 1000)
expected = set(range(5001, 25000, 2))
bad = [s for s in expected if seen.get(s) != 1] + [s for s in seen if s not in expected]
print(f"flood: {len(seen)} sources answered or refused, {len(bad)} wrong")
sys.exit(1 if bad else 0)
EOF2
[ "$before" -gt 0 ] || fail "this run's NxApp not found"
[ $(( during - before )) -lt 65536 ] || fail "memory grew by $(( during - before )) kB under the flood"
[ "$(tcp '*OPC?' 0)" = "1" ] || fail "TCP not answered after the flood"

# 3. A request cut mid-record: nothing runs until its rest comes, the TCP channel is answered
#    meanwhile, then the request and the next one are answered.
step "cut 21 22 40 *IDN?"
sleep 1
[ "$(tcp '*OPC?' 0)" = "1" ] || fail "TCP not answered while a relay record is cut"
[ "$(seen "answer 22/21")" -eq 0 ] || fail "a cut request ran"
step "rest"
step "request 23 24 *OPC?"
await "answer 22/21" 1
await "answer 24/23: 1" 1

# 3b. Each requester's bytes make its own messages. A block over two chunks with another
#     requester's deletion between: both run, neither joined to the other. A block over two
#     requests of one requester runs whole, the line inside it never a command. A gap past the
#     bound between chunks drops the upload: the rest of its block and of its line never run.
sd="$NX_ROOT/tmp/SD"
printf victim > "$sd/victim.txt"; printf old > "$sd/b.txt"
step 'chunk 31 32 1 2 MMEM:DATA "a.txt",#15ab'
step 'chunk 33 34 1 1 MMEM:DEL "b.txt"\n'
step 'chunk 31 32 2 2 cde\n'
await_line "ack 33" 1
await_line "ack 31" 1
[ "$(cat "$sd/a.txt")" = abcde ] || fail "a.txt holds '$(cat "$sd/a.txt" 2>/dev/null)'"
[ ! -e "$sd/b.txt" ] || fail "the deletion between the chunks did not run"
step 'chunk 41 42 1 1 MMEM:DATA "c.txt",#230ab'
step 'chunk 41 42 1 1 \nMMEM:DEL "victim.txt"\nxxxxx\n'
await_line "ack 41" 1
[ "$(lines "nack 41")" -eq 0 ] || fail "the upload over two requests was refused"
[ "$(wc -c < "$sd/c.txt")" -eq 30 ] || fail "the upload over two requests is not whole"
[ -e "$sd/victim.txt" ] || fail "a line of an upload over two requests ran"
step 'chunk 51 52 1 2 MMEM:DATA "d.txt",#212ab'
sleep 7
step 'chunk 51 52 2 2 \nMMEM:DEL "victim.txt"\n'
step "request 51 52 *OPC?"
await "answer 52/51: 1" 1
[ "$(lines "nack 51")" -eq 2 ] || fail "the upload cut by the gap and its rest are not refused once each"
[ -e "$sd/victim.txt" ] || fail "the rest of an upload cut by a gap ran"
[ ! -e "$sd/d.txt" ] || fail "the upload cut by a gap was written"

# 3c. Each requester is a session of its own: one trickling a short upload a byte a request
#     every 2 s (never quiet for the 6 s bound) and two leaving theirs unfinished hold no one:
#     another requester's request is answered at once each time. Each request left unfinished
#     is acknowledged; the trickled upload is whole at its end, the two others are dropped once
#     quiet for the bound (a NACK each) and their rests refused, never run.
ms() { date +%s%3N; }
step 'chunk 61 62 1 1 MMEM:DATA "e.txt",#16'
step 'chunk 65 66 1 1 MMEM:DATA "f.txt",#228ab'
step 'chunk 67 68 1 1 MMEM:DATA "g.txt",#228ab'
for i in 1 2 3 4 5; do
  sleep 2
  step "chunk 61 62 1 1 $i"
  t0="$(ms)"
  step "request 63 64 *OPC?"
  await "answer 64/63: 1" "$i"
  [ $(( $(ms) - t0 )) -lt 1000 ] || fail "a request waited $(( $(ms) - t0 )) ms behind the open messages"
done
step 'chunk 61 62 1 1 6\n'
await_line "ack 61" 7
[ "$(cat "$sd/e.txt")" = 123456 ] || fail "e.txt holds '$(cat "$sd/e.txt" 2>/dev/null)'"
await_line "nack 65" 1
await_line "nack 67" 1
step 'chunk 65 66 1 1 \nMMEM:DEL "victim.txt"\nxxx\n'
step 'chunk 67 68 1 1 \nMMEM:DEL "victim.txt"\nxxx\n'
await_line "nack 65" 2
await_line "nack 67" 2
[ "$(lines "ack 65")" -eq 1 ] && [ "$(lines "ack 67")" -eq 1 ] || fail "the unfinished uploads not acknowledged once each"
[ -e "$sd/victim.txt" ] || fail "the rest of an upload dropped when quiet ran"
[ ! -e "$sd/f.txt" ] && [ ! -e "$sd/g.txt" ] || fail "an upload dropped when quiet was written"

# 4. A refused mail warns on the e-mail page; the relay's answers stay muted until its flag comes
#    back, with the next TCP answer (the two share it) or a later mail taken.
step "refuse-mail"
key $SOFT8
await "mail record 8 refused" 1
sleep 2; shot 03-mail-refused
step "request 27 28 *OPC?"
sleep 2
[ "$(seen "answer 28/27")" -eq 0 ] || fail "answered while muted"
[ "$(tcp '*OPC?' 0)" = "1" ] || fail "TCP not answered after the refused mail"
step "request 29 30 *OPC?"
await "answer 30/29: 1" 1
key $SOFT8
await "mail recorded" 2
step "request 25 26 *OPC?"
await "answer 26/25: 1" 1

# 5. The connection ends while answers wait, more than the ring holds: the TCP client is still
#    answered, nothing hangs.
tcp '*IDN?' 4 > "$out/tcp3.txt" &
held=$!
sleep 1.5
for i in $(seq 0 199); do step "request $((3001 + 2 * i)) $((3002 + 2 * i)) *IDN?$pad"; done
sleep 0.5
step "close"
await "connection ended" 1
wait $held
grep -q "," "$out/tcp3.txt" || fail "the TCP line was not answered after the relay left"
[ "$(tcp '*OPC?' 0)" = "1" ] || fail "TCP no longer answered"
sleep 2; shot 04-relay-gone
grep -v -E "^answer [0-9]+/([13][0-9]{3}|[5-9][0-9]{3}|[12][0-9]{4}):|^sent request [13][0-9]{3}->|^nack " "$out/relay.log"
echo "all steps passed"
