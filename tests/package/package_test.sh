#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, desktop-file-validate, appstreamcli), installs
# it, runs the installed vantrel-scan as an unprivileged user inside a lab, then removes the
# package and checks that nothing of it is left. Needs root; exits 77 (skip) otherwise.
#
#   package_test.sh SOURCE_DIR BUILD_DIR
set -u
export PATH="$PATH:/usr/sbin:/sbin"
source_dir=$1
build_dir=$2
lab="$source_dir/tests/lab/lab.sh"
prefix="vp$$"
nobody=65534
installed=""

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
[[ $(awk '{print $1, $2, $3}' /proc/self/uid_map) == "0 0 4294967295" ]] ||
  skip "root of a user namespace cannot install packages or set file capabilities"
for tool in lintian desktop-file-validate appstreamcli dpkg setpriv setcap ip; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup installs it)"
done
if dpkg-query -W -f='${Status}' vantrel-scanner 2>/dev/null | grep -q installed; then
  skip "vantrel-scanner is already installed here; the test will not replace it"
fi

# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  timeout -k 5 45 "$lab" down "$prefix" >/dev/null 2>&1 || echo "could not remove lab $prefix" >&2
  if [[ -n $installed ]]; then
    timeout -k 5 120 dpkg --purge vantrel-scanner >/dev/null 2>&1 ||
      echo "could not remove the package" >&2
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== build"
BUILD_DIR=$build_dir timeout -k 5 1200 "$source_dir/scripts/package" >/dev/null || fail "scripts/package"
deb=$(ls "$build_dir"/vantrel-scanner_*.deb) || fail "no package in $build_dir"
echo "$deb"

echo "== lintian"
timeout -k 5 300 lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "== desktop entry and metainfo"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"; cleanup' EXIT
dpkg-deb -x "$deb" "$tmp" || fail "cannot unpack the package"
desktop-file-validate "$tmp/usr/share/applications/vantrel-scanner.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$tmp"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"

echo "== install"
mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$')
timeout -k 5 300 dpkg -i "$deb" || fail "dpkg -i"
installed=1
getcap /usr/bin/vantrel-scan | grep -q 'cap_net_raw=p' || fail "vantrel-scan lacks cap_net_raw=p"
man -w vantrel-scan >/dev/null 2>&1 || [[ -f /usr/share/man/man1/vantrel-scan.1.gz ]] ||
  fail "no man page"

echo "== search as user $nobody in lab $prefix"
timeout -k 5 60 "$lab" up "$prefix" >/dev/null || fail "building the lab"
out=$(timeout -k 5 60 "$lab" exec "$prefix" setpriv --reuid=$nobody --regid=$nobody \
  --clear-groups vantrel-scan -q --format csv 10.77.0.0/24) || fail "vantrel-scan as $nobody: $out"
echo "$out"
expected=$(printf '%s\n' address,mac,url \
  10.77.0.2,0A-1B-2C-3D-40-02,http://10.77.0.2 10.77.0.17,0A-1B-2C-3D-4F-09,http://10.77.0.17 \
  10.77.0.128,0A-1B-2C-3D-4A-FF,http://10.77.0.128 10.77.0.254,0A-1B-2C-3D-4E-FE,http://10.77.0.254)
[[ $(sort <<<"$out") == $(sort <<<"$expected") ]] || fail "the lab's four units were not found"

echo "== remove"
timeout -k 5 120 dpkg --purge vantrel-scanner >/dev/null || fail "dpkg --purge"
installed=""
for file in "${files[@]}"; do
  [[ ! -e $file ]] || fail "$file is left after removal"
done
echo "package test passed"
