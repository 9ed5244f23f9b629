#!/usr/bin/env bash
# scripts/run refuses a remote-control address that is not an IPv4 address, and a remote-control
# port that is not a port number, before it builds.
set -uo pipefail
top="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
refused() {
  local variable="$1" value="$2" text="$3" out status
  out="$(env NX_ROOT="$root" "$variable=$value" DISPLAY=:nx-test timeout 60 "$top/scripts/run" 2>&1)"
  status=$?
  [ "$status" -eq 2 ] || { echo "$variable='$value': exit status $status, not 2"; echo "$out"; exit 1; }
  case "$out" in
    *"$text"*) ;;
    *) echo "$variable='$value': no refusal naming the variable"; echo "$out"; exit 1 ;;
  esac
  case "$out" in
    *"run: building"* | *"integer expression"*) echo "$variable='$value': it went on"; echo "$out"; exit 1 ;;
  esac
}
for bad in "every" "256.0.0.1" "127.0.0" "::1" "127.0.0.1 "; do
  refused NX_REMOTE_ADDRESS "$bad" "NX_REMOTE_ADDRESS must be an IPv4 address"
done
for bad in "telnet" "65536" "-1" "23 " "0x17" "5025x" "123456"; do
  refused NX_SCPI_PORT "$bad" "NX_SCPI_PORT must be a port number (1-65535, or 0 for any free one), not '$bad'"
done
echo PASS
