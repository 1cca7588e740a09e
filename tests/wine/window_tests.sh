#!/usr/bin/env bash
# The Win32 windows' own tests (win32_tests.exe) under Wine on an Xvfb display of their own.
# run_lab.sh gives them a network namespace; they use none of the lab's hosts (their lookups
# are fakes), but Wine and Xvfb must start in a namespace the test made:
#
#   run_lab.sh tests/wine/window_tests.sh CONSOLE build-windows/tests/win32_tests.exe
#
# (run_lab.sh hands CONSOLE to its tests in VANTREL_SCAN; these leave it alone.)
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tests=${1:-}
limit=300      # seconds for the tests
boot_limit=120 # seconds for making the prefix

if [[ -z $tests || ! -f $tests ]]; then
  echo "window_tests.sh: run it through tests/lab/run_lab.sh with the tests' .exe" >&2
  exit 2
fi
shift

# shellcheck source=window_display.sh
source "$here/window_display.sh"
child=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  display_down
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

display_up "$boot_limit" || {
  echo "window_tests.sh: making the display and the Wine prefix failed" >&2
  exit 1
}
# Waiting on a background job lets a signal reach the trap at once.
timeout -k 5 "$limit" wine "$tests" "$@" &
child=$!
wait "$child"
status=$?
child=""
((status == 124)) && echo "window_tests.sh: the tests ran out of time (${limit}s)" >&2
exit "$status"
