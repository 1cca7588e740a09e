#!/usr/bin/env bash
# Runs a Windows program under Wine in a network namespace of its own (nothing but loopback),
# with a throwaway Wine prefix that is removed on every exit path.
#
#   run_wine.sh [--limit SECONDS] PROGRAM.exe [ARGS...]
#
# Exit status: the program's; 124 when it ran out of time; 77 (a skip for CTest) where no
# network namespace can be made or Wine is missing.
set -u
export PATH="$PATH:/usr/sbin:/sbin"  # ip lives there, and a user's PATH may lack it

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
limit=300     # seconds for the program
boot_limit=60 # seconds for making the prefix

skip() {
  echo "SKIPPED: $*"
  exit 77
}

if [[ ${1:-} == --limit ]]; then
  limit=${2:-}
  shift 2 || shift $#
fi
if [[ ! $limit =~ ^[0-9]+$ || $# -lt 1 || ! -f $1 ]]; then
  echo "usage: run_wine.sh [--limit SECONDS] PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
  skip "Wine is not installed (Debian: wine wine64)"
fi

# Root of the machine's own user namespace may unshare the network alone; anyone else
# (or a root whose kernel refuses) goes through a user namespace first.
initial_userns() { [[ $(awk '{print $1, $2, $3}' /proc/self/uid_map) == "0 0 4294967295" ]]; }

if [[ -z ${VANTREL_WINE_IN_NETNS:-} ]]; then
  if [[ $(id -u) -eq 0 ]] && initial_userns && unshare --net true 2>/dev/null; then
    exec unshare --net env VANTREL_WINE_IN_NETNS=1 bash "${BASH_SOURCE[0]}" --limit "$limit" "$@"
  fi
  if unshare --user --map-root-user --net true 2>/dev/null; then
    exec unshare --user --map-root-user --net env VANTREL_WINE_IN_NETNS=1 \
      bash "${BASH_SOURCE[0]}" --limit "$limit" "$@"
  fi
  skip "cannot create a network namespace: not root, and unprivileged user namespaces" \
    "are not allowed here (see sysctl user.max_user_namespaces," \
    "kernel.apparmor_restrict_unprivileged_userns)"
fi
ip link set lo up 2>/dev/null || true

# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
child=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  wine_prefix_down
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

wine_prefix_up "$boot_limit" || {
  echo "run_wine.sh: making a Wine prefix failed" >&2
  exit 1
}
# Waiting on a background job lets a signal reach the trap at once.
timeout -k 5 "$limit" wine "$@" &
child=$!
wait "$child"
status=$?
child=""
((status == 124)) && echo "run_wine.sh: $1 ran out of time (${limit}s)" >&2
exit "$status"
