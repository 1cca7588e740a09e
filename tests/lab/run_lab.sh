#!/usr/bin/env bash
# CTest entry for the network lab: builds a lab, runs the lab tests inside it, always removes it.
#
#   run_lab.sh LAB_TEST_BINARY CONSOLE_BINARY [GTEST_ARGS...]
#
# As root it builds the lab directly. Otherwise (or where root may not make namespaces) it
# runs itself again inside `unshare --user --map-root-user --net --mount`. Where neither
# works it prints SKIPPED and exits 77, which CTest reports as a skip.
set -u
export PATH="$PATH:/usr/sbin:/sbin"  # nft lives there, and a user's PATH may lack it

lab_tests=${1:-}
console=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lab="$here/lab.sh"
budget=500      # seconds for the whole run, removal included
removal_time=45 # seconds kept back for removing the lab

skip() {
  echo "SKIPPED: $*"
  exit 77
}

if [[ -z $lab_tests || ! -x $lab_tests ]]; then
  echo "usage: run_lab.sh LAB_TEST_BINARY CONSOLE_BINARY [GTEST_ARGS...]" >&2
  exit 2
fi
shift 2 || shift $#
command -v ip >/dev/null || skip "the lab needs the 'ip' command (iproute2)"

# Root of a user namespace (as under `unshare --user --map-root-user`) cannot use the
# host's /run for `ip netns`; it goes the user-namespace way below with a /run of its own.
initial_userns() { [[ $(awk '{print $1, $2, $3}' /proc/self/uid_map) == "0 0 4294967295" ]]; }

if [[ -z ${VANTREL_LAB_IN_USERNS:-} ]]; then
  if [[ $(id -u) -ne 0 ]] || ! initial_userns || ! unshare --net true 2>/dev/null; then
    if unshare --user --map-root-user --net --mount true 2>/dev/null; then
      exec unshare --user --map-root-user --net --mount \
        env VANTREL_LAB_IN_USERNS=1 bash "${BASH_SOURCE[0]}" "$lab_tests" "$console" "$@"
    fi
    skip "cannot create network namespaces: not root, and unprivileged user namespaces" \
      "are not allowed here (see sysctl user.max_user_namespaces," \
      "kernel.apparmor_restrict_unprivileged_userns)"
  fi
  mode="as root"
else
  # This mount namespace is ours: a private /run keeps `ip netns` files off the host's /run.
  mount -t tmpfs -o mode=0755 vantrel-lab /run 2>/dev/null ||
    skip "cannot mount a private /run inside the user namespace"
  mode="in a user namespace"
fi

prefix="vl$$"
child=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  timeout -k 5 "$removal_time" "$lab" down "$prefix" >/dev/null 2>&1 ||
    echo "run_lab.sh: could not remove every namespace of lab $prefix" >&2
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "lab $prefix $mode"
timeout -k 5 60 "$lab" up "$prefix" || {
  echo "run_lab.sh: building the lab failed" >&2
  exit 1
}

# Waiting on a background job lets a signal reach the trap at once.
test_time=$((budget - removal_time - SECONDS))
timeout -k 5 "$test_time" "$lab" exec "$prefix" env \
  VANTREL_LAB_HOSTS="$here/hosts.tsv" VANTREL_SCAN="$console" \
  VANTREL_LAB_SH="$lab" VANTREL_LAB_PREFIX="$prefix" \
  "$lab_tests" "$@" &
child=$!
wait "$child"
status=$?
child=""
if ((status == 124)); then
  echo "run_lab.sh: the lab tests ran out of time (${test_time}s)" >&2
fi
exit "$status"
