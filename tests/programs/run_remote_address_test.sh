#!/usr/bin/env bash
# scripts/run refuses a remote-control address that is not an IPv4 address, before it builds.
set -uo pipefail
top="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
for bad in "every" "256.0.0.1" "127.0.0" "::1" "127.0.0.1 "; do
  out="$(NX_ROOT="$root" NX_REMOTE_ADDRESS="$bad" DISPLAY=:nx-test timeout 60 "$top/scripts/run" 2>&1)"
  status=$?
  [ "$status" -eq 2 ] || { echo "'$bad': exit status $status, not 2"; echo "$out"; exit 1; }
  case "$out" in
    *"NX_REMOTE_ADDRESS must be an IPv4 address"*) ;;
    *) echo "'$bad': no refusal naming the variable"; echo "$out"; exit 1 ;;
  esac
  case "$out" in
    *"run: building"*) echo "'$bad': it went on to build"; exit 1 ;;
  esac
done
