#!/usr/bin/env bash
# scripts/run refuses an instrument root that another run holds, before it builds anything.
set -uo pipefail
top="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/run"
exec 9<>"$root/run/scripts-run.lock"
flock -n 9 || { echo "cannot take the lock"; exit 1; }
echo 4242 > "$root/run/scripts-run.lock"
out="$(NX_ROOT="$root" DISPLAY=:nx-test timeout 60 "$top/scripts/run" 2>&1)"
status=$?
echo "$out"
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; exit 1; }
case "$out" in
  *"is in use by another scripts/run (pid 4242)"*) ;;
  *) echo "no refusal naming the running one"; exit 1 ;;
esac
case "$out" in
  *"run: building"*) echo "it went on to build"; exit 1 ;;
esac
