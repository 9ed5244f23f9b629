#!/usr/bin/env bash
# The neutral's DC and a sound inrush capture beside a damaged one on the running instrument,
# looked at: NxApp on the simulated board over VNC inside a network namespace of its own,
# driven with nxsim key presses. DC on V1, V2, A1, A2 and a neutral DC of its own; a trend of
# Hz, Adc and Vdc, its Vdc and Adc curves with the filters "N" and "4L". Then an inrush
# capture and a copy of it whose first sample index lies beyond its payloads (its header CRC
# renewed), the sound capture's curves and the damaged one's. One 800 x 480 PNG per step.
# Usage: neutral_dc_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=neutral-dc ALIVE_VNC_PORT=5993
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT

SOFT2=2 SOFT3=1 SOFT5=5 SOFT6=6 SOFT8=9 TREND=21 INRUSH=24 UP=20 DOWN=18 ENTER=13 BACK=10
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
captures() { find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Inrush/*' -type d 2>/dev/null | sort; }

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
# Adc (bit 3) and Vdc (bit 5) of the second register join Hz.
jq '.TrendConfiguration.TrendConfiguration1.Measures.MeasuresRegister2.Value = "0x40000028"' "$profile" > "$profile.new"
mv "$profile.new" "$profile"
for kv in "V1.dc 10" "V2.dc 5" "A1.dc 2" "A2.dc 1" "VN.dc 0.7" "AN.dc -0.4"; do
  "$sim" scenario set $kv > /dev/null
done
start 2

# A trend quick start, some seconds, its stop; the record data, then Vdc and Adc.
key $TREND
key $SOFT6
key $SOFT2
sleep 25
key $SOFT8
sleep 4
key $BACK
key $TREND
sleep 3
key $DOWN
key $ENTER
sleep 3
shot trend_record_data
key $SOFT3
sleep 4
shot trend_vdc
# Down the filter column to "N" (3L, L1, L2, L3, N in five wires).
keys 4 $DOWN
sleep 2
shot trend_vdc_n
key $SOFT6
sleep 2
shot trend_vdc_n_max
key $BACK
sleep 2
key $SOFT2
sleep 4
shot trend_adc_4l
keys 4 $DOWN
sleep 2
shot trend_adc_n
key $BACK
sleep 2

# An inrush quick start and one capture.
key $INRUSH
key $SOFT6
key $SOFT2
sleep 6
"$sim" scenario event inrush start=+2 duration=1.5 peak=60 phases=123 > /dev/null
sleep 12
key $SOFT8
sleep 4
first="$(captures | head -n1)"
[ -n "$first" ] || fail "no inrush capture on the card"
stop
# The copy 0002: its header CRC spoilt, which the reader refuses.
python3 - "$first" <<'PY'
import os, shutil, sys
first = sys.argv[1]
to = os.path.join(os.path.dirname(first), "0002")
shutil.copytree(first, to)
for name in os.listdir(to):
    if name.endswith((".icd", ".icw")):
        path = os.path.join(to, name)
        with open(path, "rb") as f:
            data = bytearray(f.read())
        data[54] ^= 1
        with open(path, "wb") as f:
            f.write(data)
PY

start 3
key $INRUSH
key $SOFT5
sleep 3
key $DOWN
key $ENTER
sleep 6
shot capture_list
# The sound capture 0001 first, read after the damaged one was listed: its curves and keys.
key $ENTER
sleep 4
key $SOFT5
sleep 5
shot sound_rms
key $SOFT6
sleep 5
shot sound_wave
key $BACK
sleep 2
key $BACK
sleep 3
key $DOWN
key $ENTER
sleep 4
key $SOFT5
sleep 5
shot damaged_rms
stop
grep -E "inrush file|alarm" "$out/run3.log" > "$out/reader.txt" || true
echo "neutral dc alive: done"
