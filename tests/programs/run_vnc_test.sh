#!/usr/bin/env bash
# The screen served by the VNC server of scripts/vnc-screen, as scripts/run starts it: NxApp on
# the simulated board as an X client of it survives the smallest standard clients (a whole
# screen, one pixel at the bottom edge, a client that leaves at once); an independent client
# sees the day colours of the frame buffer copy; keys typed in a viewer reach NxApp; beyond
# loopback no client comes in without the password, nor with a wrong one. On loopback, without a
# password, failed handshakes lock nobody out, and no X pointer is drawn (a click still touches).
# A remote screenshot and a photo are the 800 x 480 screen.
# Usage: run_vnc_test.sh SOURCE_DIR NXAPP NXBOARDMANAGER
# Runs in a network namespace of its own (vnc_test_network.sh).
set -euo pipefail
source "$(dirname "$0")/vnc_test_network.sh"
top="$1" app="$2" manager="$3"
here="$top/tests/programs"
fail() { echo "FAIL after $SECONDS s: $*" >&2; exit 1; }
for tool in vncpasswd vncsnapshot djpeg python3 dbus-daemon; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

# Loopback, and an address beyond it on a link of the namespace (a documentation address).
ip link set lo up
outside=192.0.2.18
ip link add nxvnc0 type veth peer name nxvnc1
ip addr add "$outside/24" dev nxvnc0
ip link set nxvnc0 up
ip link set nxvnc1 up

export NX_ROOT="$(mktemp -d /tmp/nx-vnc-test.XXXXXX)"
work="$NX_ROOT/test"
mkdir -p "$work" "$NX_ROOT"/tmp/SD "$NX_ROOT"/tmp/USB "$NX_ROOT"/tmp/User_part/default_user_profile \
         "$NX_ROOT"/tmp/Monitor_part "$NX_ROOT"/opt "$NX_ROOT"/etc "$NX_ROOT"/var/lib/nxsim "$NX_ROOT"/run
pids=()
app_pid=""
# NxApp powers off in order on SIGTERM; one still there 60 s later is killed.
end_app() {
  [ -n "$app_pid" ] || return 0
  local status=0
  if kill -TERM "$app_pid" 2>/dev/null; then
    for _ in $(seq 120); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.5; done
    if kill -0 "$app_pid" 2>/dev/null; then
      echo "NxApp did not end within 60 s of SIGTERM: killed" >&2
      kill -KILL "$app_pid" 2>/dev/null || true
      status=1
    fi
    wait "$app_pid" 2>/dev/null || true
  fi
  app_pid=""
  return "$status"
}
cleanup() {
  end_app || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${NX_VNC_TEST_KEEP:-}" ] || rm -rf "$NX_ROOT"
}
trap cleanup EXIT
unset DISPLAY NX_VNC_ADDRESS NX_VNC_PASSWORD
source "$top/scripts/vnc-screen"
rfb() { timeout 30 python3 "$here/nxrfbclient.py" "$@"; }
alive() { kill -0 "$app_pid" 2>/dev/null || fail "NxApp ended after $1 (see $work/app.log: $(tail -n 3 "$work/app.log"))"; }

# The refusals come before anything starts.
check() {
  local expected="$1" text="$2" status=0 out
  shift 2
  out="$(env "$@" bash -c 'set -euo pipefail; source "$0"; vnc_check_settings' "$top/scripts/vnc-screen" 2>&1)" ||
    status=$?
  [ "$status" -eq "$expected" ] || fail "$*: status $status, not $expected ($out)"
  [[ "$out" == *"$text"* ]] || fail "$*: no '$text' in: $out"
}
check 2 "NX_VNC_ADDRESS must be an IPv4 address" NX_VNC_ADDRESS=every
check 2 "NX_VNC_ADDRESS must be an IPv4 address" NX_VNC_ADDRESS=256.1.1.1
check 2 "NX_VNC_PORT must be a port number" NX_VNC_PORT=70000
check 2 "NX_VNC_PASSWORD must have 6 to 8 characters" NX_VNC_PASSWORD=short
check 2 "NX_VNC_PASSWORD must have 6 to 8 characters" NX_VNC_PASSWORD=muchtoolong
out="$(env -u DISPLAY NX_ROOT="$work/root" NX_VNC_ADDRESS=every timeout 60 "$top/scripts/run" 2>&1)" && fail "scripts/run took a bad NX_VNC_ADDRESS"
[[ "$out" == *"NX_VNC_ADDRESS must be an IPv4 address"* && "$out" != *"run: building"* ]] ||
  fail "scripts/run did not refuse the address before building: $out"

# The instrument as scripts/run starts it: a private bus, the board manager, the VNC server on
# loopback, NxApp on its display.
sed "s/@NX_BUS_USER@/$(id -un)/" "$top/platform/sim/nx-system-bus.conf" > "$NX_ROOT/run/bus.conf"
# Nothing started in the background writes to the test's own output: one left behind would keep
# it open, and the test would not end.
dbus-daemon --config-file="$NX_ROOT/run/bus.conf" --address="unix:path=$NX_ROOT/run/bus" \
  --nofork --nopidfile --print-address=1 > "$NX_ROOT/run/bus.address" 2> "$work/bus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$NX_ROOT/run/bus.address" ] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$NX_ROOT/run/bus.address")"
"$manager" > "$work/manager.log" 2>&1 &
pids+=($!)
port=5900
export NX_VNC_PORT=$port
vnc_check_settings
vnc_start > "$work/vnc.log"
pids+=("$vnc_pid")
grep -q "served over VNC on 127.0.0.1 port $port: connect a viewer to localhost::$port " "$work/vnc.log" ||
  fail "no connection line naming localhost::$port: $(cat "$work/vnc.log")"
check 1 "port $port is already in use" NX_VNC_PORT=$port
NX_SCPI_PORT=5025 "$app" > "$work/app.log" 2>&1 &
app_pid=$!
for _ in $(seq 240); do grep -q "start-up done" "$work/app.log" && break; alive "its start"; sleep 0.5; done
grep -q "start-up done" "$work/app.log" || fail "NxApp did not start within 120 s"
# Keys typed in the viewer reach NxApp as the front panel's keyboard ones: Return acknowledges
# the power-loss notice of the first start, Escape then goes to the home screen.
changed() {
  python3 - "$1" "$2" <<'EOF2'
import sys
a, b = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
sys.exit(0 if sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]) > 800 * 480 // 20 else 1)
EOF2
}
# What a viewer sends (a command of nxrfbclient.py) changes the screen.
changes_after() {
  local what="$1"
  shift
  rfb 127.0.0.1 $port update 0 0 800 480 "$work/before.rgb" || fail "no capture before $what"
  rfb 127.0.0.1 $port "$@" || fail "$what could not be sent"
  for _ in $(seq 40); do
    rfb 127.0.0.1 $port update 0 0 800 480 "$work/after.rgb" || fail "no capture after $what"
    changed "$work/before.rgb" "$work/after.rgb" && return 0
    sleep 0.5
  done
  fail "$what in the viewer did not reach NxApp"
}
typed() { changes_after "the key $1 typed ($2)" keys "$1"; }
clicked() { changes_after "a click at ($1, $2) ($3)" click "$1" "$2"; }
for _ in $(seq 60); do grep -q "message 3" "$work/app.log" && break; sleep 0.5; done
typed ff0d "Return acknowledges the power-loss notice"
fb="$NX_ROOT/dev/fb0"
for _ in $(seq 60); do [ -s "$fb" ] && break; sleep 0.5; done
[ -s "$fb" ] || fail "no frame buffer copy at $fb"
typed ff1b "Escape goes to the home screen"
sleep 3

# The smallest clients: the whole screen, one pixel at (50, 460), one that leaves at once.
rfb 127.0.0.1 $port update 0 0 800 480 "$work/full.rgb" || fail "no whole screen from the server"
alive "a whole-screen request"
[ "$(stat -c %s "$work/full.rgb")" -eq $((800 * 480 * 3)) ] || fail "the whole screen is not 800 x 480"
rfb 127.0.0.1 $port update 50 460 1 1 "$work/one.rgb" || fail "no pixel at (50, 460)"
alive "a 1 x 1 request at (50, 460)"
for _ in 1 2 3; do rfb 127.0.0.1 $port close; done
sleep 1
alive "clients that closed at once"
rfb 127.0.0.1 $port update 0 0 800 480 "$work/after.rgb" || fail "the server stopped serving"
# Without a password nothing is guessed: a burst of 200 clients that close at once and one that
# answers the version with garbage do not lock the next viewer out.
python3 - $port <<'EOF2' || fail "the burst of clients could not connect"
import socket, sys
port = int(sys.argv[1])
for start in range(0, 200, 50):
    batch = [socket.create_connection(("127.0.0.1", port), timeout=10) for _ in range(50)]
    for s in batch:
        s.close()
EOF2
rfb 127.0.0.1 $port garbage || fail "the garbage client could not connect"
rfb 127.0.0.1 $port update 0 0 800 480 "$work/after.rgb" ||
  fail "a viewer is refused after a burst of failed handshakes: $(grep -i 'blacklist\|security failures' "$NX_ROOT/run/xvnc.log" | tail -n 2)"
# On loopback only: nothing answers at the outside address.
if rfb "$outside" $port none > /dev/null 2>&1; then fail "the loopback server answers at $outside"; fi

# The colours: a capture by vncsnapshot and a raw one agree with the frame buffer copy, day
# colours included: the home screen's purple buttons, then the trend screen's focused (yellow)
# soft key. They are judged on a screen that held still across them (two raw captures and two
# copies around the vncsnapshot one); a screen still changing is captured again. On a screen
# that held still, a raw capture that differs fails at once; vncsnapshot's alone is taken once
# more, and said.
colours() {
  local screen="$1" wanted="$2" attempt status again=""
  for attempt in 1 2 3 4; do
    cp "$fb" "$work/$screen.first.fb0"
    rfb 127.0.0.1 $port update 0 0 800 480 "$work/$screen.first.rgb" || fail "no raw capture of the $screen screen"
    timeout 60 vncsnapshot -quiet -allowblank -encodings raw -quality 100 "localhost::$port" "$work/$screen.jpg" \
      > /dev/null 2>&1 || fail "vncsnapshot took no capture of the $screen screen"
    djpeg -pnm "$work/$screen.jpg" > "$work/$screen.ppm" || fail "the vncsnapshot capture of the $screen screen is not a whole JPEG"
    rfb 127.0.0.1 $port update 0 0 800 480 "$work/$screen.rgb" || fail "no raw capture of the $screen screen"
    cp "$fb" "$work/$screen.fb0"
    if ! cmp -s "$work/$screen.first.rgb" "$work/$screen.rgb" || ! cmp -s "$work/$screen.first.fb0" "$work/$screen.fb0"; then
      echo "the $screen screen changed during capture $attempt"
      sleep 2
      continue
    fi
    status=0
    python3 "$here/nxvnccolours.py" "$work/$screen.fb0" "$work/$screen.ppm" "$work/$screen.rgb" "$wanted" || status=$?
    [ "$status" -eq 0 ] && return 0
    [ "$status" -eq 2 ] && [ -z "$again" ] || fail "the colours of the $screen screen over VNC differ from the frame buffer copy"
    echo "only the vncsnapshot capture of the $screen screen differs: taken once more"
    cp "$work/$screen.jpg" "$work/$screen.differing.jpg"
    again=1
    sleep 1
  done
  fail "the $screen screen did not hold still for its captures"
}
colours home purple
# No X pointer on the touch screen: the middle of the screen, where the server puts it, is the
# frame buffer copy's.
python3 - "$work/home.fb0" "$work/home.rgb" <<'EOF2' || fail "the X pointer is drawn in the middle of the screen"
import sys
fb, shot = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
worst = 0
for y in range(224, 257):
    for x in range(384, 417):
        copy = fb[(y * 800 + x) * 4:(y * 800 + x) * 4 + 3][::-1]
        seen = shot[(y * 800 + x) * 3:(y * 800 + x) * 3 + 3]
        worst = max(worst, max(abs(a - b) for a, b in zip(copy, seen)))
print("middle of the screen: largest difference from the frame buffer copy %d" % worst)
sys.exit(0 if worst <= 8 else 1)
EOF2
python3 - "$work/home.fb0" "$work/one.rgb" <<'EOF2' || fail "the 1 x 1 request at (50, 460) differs from the frame buffer copy"
import sys
fb, one = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
copy = tuple(fb[(460 * 800 + 50) * 4:(460 * 800 + 50) * 4 + 3][::-1])
print("pixel (50, 460): copy %s, 1 x 1 request %s" % (copy, tuple(one)))
sys.exit(0 if max(abs(a - b) for a, b in zip(copy, tuple(one))) <= 8 else 1)
EOF2
typed 74 "T opens the trend screen"
sleep 3
colours trend yellow
alive "the captures"

# The window is the 800 x 480 screen: a remote screenshot and a photo (the photo key held 2 s)
# are both 800 x 480.
png_size() {
  python3 - "$1" <<'EOF2'
import struct, sys
head = open(sys.argv[1], "rb").read(24)
print("%d x %d" % struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else "not a PNG")
EOF2
}
answer="$( (printf 'HCOP:SDUM "size.png"\n*OPC?\n'; sleep 3) | timeout 20 nc -q 1 127.0.0.1 5025 | tr -d '\r')"
shot="$(find "$NX_ROOT/tmp/SD" -name size.png | head -n 1)"
[ -n "$shot" ] || fail "no remote screenshot on the card (answer '$answer')"
[ "$(png_size "$shot")" = "800 x 480" ] || fail "the remote screenshot is $(png_size "$shot"), not 800 x 480"
sim="$(dirname "$app")/../platform/nxsim"
touch "$work/before-photo"
"$sim" key press 0 > /dev/null; sleep 2.8; "$sim" key release 0 > /dev/null
photo=""
for _ in $(seq 40); do
  photo="$(find "$NX_ROOT/tmp/SD" -path '*Photograph*' -name '*.png' -newer "$work/before-photo" | head -n 1)"
  [ -n "$photo" ] && break
  sleep 0.5
done
[ -n "$photo" ] || fail "the photo key saved no photo"
[ "$(png_size "$photo")" = "800 x 480" ] || fail "the photo is $(png_size "$photo"), not 800 x 480"
alive "the screenshot and the photo"
# With no pointer drawn, a click still touches: the header's house opens the home screen.
sleep 3
clicked 32 16 "the header's house opens the home screen"
alive "a click"
end_app || fail "NxApp hung in its power-off"
kill "$vnc_pid"
wait "$vnc_pid" 2>/dev/null || true

# Beyond loopback: a password always; the client without one, or with a wrong one, refused.
wrong="$work/wrong.passwd"
printf 'not-it\n' | vncpasswd -f > "$wrong"
beyond() {
  local expected_password="$1" line
  shift
  (
    set -euo pipefail
    export "$@"
    vnc_check_settings
    vnc_start > "$work/beyond.log"
    echo "$vnc_pid" > "$work/beyond.pid"
  ) || fail "the server did not start beyond loopback"
  pids+=("$(cat "$work/beyond.pid")")
  grep -q "served over VNC on $outside port 5901" "$work/beyond.log" || fail "no connection line: $(cat "$work/beyond.log")"
  [ -n "$expected_password" ] || expected_password="$(head -n1 "$NX_ROOT/run/vnc-password")"
  local status=0
  rfb "$outside" 5901 none > "$work/none.log" 2>&1 || status=$?
  [ "$status" -eq 3 ] || fail "a client without a password was not refused beyond loopback ($status: $(cat "$work/none.log"))"
  if timeout 30 vncsnapshot -quiet -allowblank -encodings raw -passwd "$wrong" "$outside::5901" "$work/wrong.jpg" \
       > /dev/null 2>&1; then
    fail "a wrong password was taken"
  fi
  local right="$work/right.passwd"
  printf '%s\n' "$expected_password" | vncpasswd -f > "$right"
  # The server holds a host back for a while after a failure: the right password waits for it.
  local taken=""
  for _ in $(seq 12); do
    timeout 30 vncsnapshot -quiet -allowblank -encodings raw -passwd "$right" "$outside::5901" "$work/right.jpg" \
      > /dev/null 2>&1 && { taken=1; break; }
    sleep 5
  done
  [ -n "$taken" ] || fail "the right password was refused"
  # Started in a subshell, the server is not this shell's child: its end is awaited by its pid,
  # so that the next one finds the port free.
  local server
  server="$(cat "$work/beyond.pid")"
  kill "$server"
  for _ in $(seq 100); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
}
generated="$NX_ROOT/run/vnc-password"
beyond "" NX_VNC_ADDRESS=$outside NX_VNC_PORT=5901
[ -s "$generated" ] || fail "no password was generated for the root"
[ "$(stat -c %a "$generated")" = 600 ] || fail "the generated password is not owner-only"
grep -qF "VNC password: $(head -n1 "$generated")" "$work/beyond.log" || fail "the generated password is not printed"
# The same root keeps its password from one run to the next.
first="$(head -n1 "$generated")"
beyond "$first" NX_VNC_ADDRESS=$outside NX_VNC_PORT=5901
[ "$(head -n1 "$generated")" = "$first" ] || fail "the root's password changed between two runs"
beyond "nx-given" NX_VNC_ADDRESS=$outside NX_VNC_PORT=5901 NX_VNC_PASSWORD=nx-given
grep -q "password of NX_VNC_PASSWORD" "$work/beyond.log" || fail "the given password is not named"
echo "PASS"
