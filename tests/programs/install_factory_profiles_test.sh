#!/usr/bin/env bash
# scripts/install-factory-profiles puts the build's factory profiles read-only into the root's
# "/tmp/Monitor_part", replaces only the ones that differ and leaves the user's profiles alone.
set -uo pipefail
top="$1"
profiles="$2"
root="$(mktemp -d)"
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
part="$root/tmp/Monitor_part"
mkdir -p "$root/tmp/User_part/monitor_profiles"
echo '{"mine": true}' > "$root/tmp/User_part/monitor_profiles/EN50160_LV.mup"

"$top/scripts/install-factory-profiles" "$profiles" "$root" || fail "the first install failed"
for p in "$profiles"/*.mup; do
  t="$part/$(basename "$p")"
  cmp -s "$p" "$t" || fail "$t is not the build's"
  [ "$(stat -c %a "$t")" = 444 ] || fail "$t is not read-only"
done
[ "$(cat "$root/tmp/User_part/monitor_profiles/EN50160_LV.mup")" = '{"mine": true}' ] ||
  fail "the user's profile was touched"

# An unchanged profile keeps its file; one that differs is replaced.
lv="$part/EN50160_LV.mup"
mv_="$part/EN50160_MV.mup"
before="$(stat -c %i "$lv")"
chmod u+w "$mv_"; echo '{}' > "$mv_"; chmod 444 "$mv_"
"$top/scripts/install-factory-profiles" "$profiles" "$root" || fail "the second install failed"
[ "$(stat -c %i "$lv")" = "$before" ] || fail "an unchanged profile was replaced"
cmp -s "$profiles/EN50160_MV.mup" "$mv_" || fail "a changed profile was not refreshed"
[ "$(stat -c %a "$mv_")" = 444 ] || fail "the refreshed profile is not read-only"

# Without profiles to install it says so and fails.
empty="$(mktemp -d)"
if "$top/scripts/install-factory-profiles" "$empty" "$root" 2>/dev/null; then
  rmdir "$empty"; fail "an empty build folder was accepted"
fi
rmdir "$empty"
echo ok
