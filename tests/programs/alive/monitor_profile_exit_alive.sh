#!/usr/bin/env bash
# The monitoring profile being edited at the power-off: NxApp on the simulated board with a
# profile "Alive" in the user's pool; the monitoring key reads it into the pool; the file is
# then changed behind the instrument's back, and the ordered power-off writes the pool's copy
# back over it. The program ends without complaining of a missing application object.
# Usage: monitor_profile_exit_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=monitor-profile-exit ALIVE_VNC_PORT=5991
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
MONITORING=17 BACK=10
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
pool="$NX_ROOT/tmp/User_part/monitor_profiles"

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
mkdir -p "$pool"
jq '{AlarmConfiguration, TransientAndSurgeConfiguration,
     TrendConfiguration: {TrendConfiguration1: .TrendConfiguration.TrendConfiguration1},
     MonitorExtraParameters: {}}' "$profile" > "$pool/Alive.mup"
cp "$pool/Alive.mup" "$out/Alive-before.mup"

start 2
key $MONITORING
sleep 2
# The file changed by hand while the pool holds the profile.
python3 - "$pool/Alive.mup" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
doc["AlarmConfiguration"]["NxAliveHandEdit"] = 1
# A change the pool compares: the first alarm's enable flag flipped.
def flip(node):
    if isinstance(node, dict):
        for k, v in node.items():
            if k == "Enable" and isinstance(v, dict) and isinstance(v.get("Value"), bool):
                v["Value"] = not v["Value"]
                return True
            if flip(v):
                return True
    elif isinstance(node, list):
        for v in node:
            if flip(v):
                return True
    return False
if not flip(doc["AlarmConfiguration"]):
    sys.exit("no alarm enable flag in " + path)
json.dump(doc, open(path, "w"), indent=4)
PY
cp "$pool/Alive.mup" "$out/Alive-edited.mup"
stop
cp "$pool/Alive.mup" "$out/Alive-after.mup"
grep -n "applicationDirPath\|instantiate the QApplication" "$out/run2.log" && fail "a warning of a missing application at the exit"
grep -q "NxAliveHandEdit" "$pool/Alive.mup" && fail "the pool's profile was not written back at the power-off"
jq -e . "$pool/Alive.mup" > /dev/null || fail "the written profile is not a JSON document"
echo "monitor profile exit alive: all steps passed"
