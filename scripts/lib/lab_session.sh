# Sourced by scripts/demo and scripts/screenshots: building, namespaces, and a lab that is always removed.
# shellcheck shell=bash

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${VANTREL_BUILD_DIR:-$repo/build}
lab_sh=$repo/tests/lab/lab.sh
lab_prefix=""
export PATH="$PATH:/usr/sbin:/sbin"  # ip and nft live there, and a user's PATH may lack them

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Installs what the build needs and brings the programs up to date.
build_programs() {
  echo "Installing what is missing and building $build_dir (the first time takes some minutes)..."
  BUILD_DIR="$build_dir" "$repo/scripts/setup" >/dev/null || die "set-up failed; run scripts/setup"
}

# Network namespaces need root. Anyone else runs the script again as root of a user namespace
# of its own (with a private /run for `ip netns`), where the kernel allows that.
# Usage: enter_namespaces "$0" "$@"
enter_namespaces() {
  command -v ip >/dev/null || die "the lab needs the 'ip' command (Debian: iproute2)"
  if [[ -n ${VANTREL_LAB_IN_USERNS:-} ]]; then
    mount -t tmpfs -o mode=0755 vantrel-lab /run 2>/dev/null ||
      die "cannot mount a private /run inside the user namespace"
    return
  fi
  # Root of the machine's own user namespace can make namespaces directly.
  if [[ $(id -u) -eq 0 && $(awk '{print $1, $2, $3}' /proc/self/uid_map) == "0 0 4294967295" ]] &&
    unshare --net true 2>/dev/null; then
    return
  fi
  if unshare --user --map-root-user --net --mount true 2>/dev/null; then
    exec unshare --user --map-root-user --net --mount env VANTREL_LAB_IN_USERNS=1 bash "$@"
  fi
  die "the lab needs root (run with sudo) or unprivileged user namespaces" \
    "(sysctl user.max_user_namespaces, kernel.apparmor_restrict_unprivileged_userns)"
}

# Builds the lab: scanner 10.77.0.1/16 and the hosts of tests/lab/hosts.tsv.
start_lab() {
  lab_prefix=$1
  timeout -k 5 60 "$lab_sh" up "$lab_prefix" >/dev/null || {
    lab_prefix=""
    die "building the lab failed"
  }
}

remove_lab() {
  if [[ -n $lab_prefix ]]; then
    timeout -k 5 45 "$lab_sh" down "$lab_prefix" >/dev/null 2>&1 ||
      echo "$(basename "$0"): could not remove every namespace of lab $lab_prefix" >&2
    lab_prefix=""
  fi
}
