#!/usr/bin/env bash
# Whole console searches of vantrel-scan.exe under Wine in the lab: run_lab.sh builds the lab
# and starts this script in the scanner's namespace, where its Wine prefix is made too.
#
#   run_lab.sh tests/wine/lab_search.sh build-windows/vantrel-scan.exe
#
# Checks an automatic search, a manual range across third octets, a range on a link that is
# down, and Ctrl-C (which Wine hands the program as CTRL_C_EVENT) ending a search with
# " Cancelled".
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scan=${VANTREL_SCAN:-}
hosts=${VANTREL_LAB_HOSTS:-}
search_limit=150 # seconds for one search; an automatic one takes about 45 s under Wine
stop_after=3     # seconds of searching before Ctrl-C
stop_limit=10    # seconds the program may take to end after Ctrl-C

if [[ -z $scan || ! -f $scan || -z $hosts || ! -f $hosts ]]; then
  echo "lab_search.sh: run it through tests/lab/run_lab.sh, which names the program" >&2
  exit 2
fi

# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine-lab.XXXXXX") || exit 1
child=""
out=""
err=""
status=0
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  wine_prefix_down
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The result lines the lab's units from FIRST to LAST give, sorted; host 0 of a third octet
# is visited only as the range's first address, as the walker does.
expected_units() {
  awk -F'\t' -v first="$1" -v last="$2" '
    function order(ip, o) { split(ip, o, "."); return ((o[1] * 256 + o[2]) * 256 + o[3]) * 256 + o[4] }
    /^#/ || NF < 3 { next }
    $3 == "unit" {
      v = order($1)
      if (v < order(first) || v > order(last) || (v % 256 == 0 && $1 != first)) next
      mac = toupper($2); gsub(":", "-", mac)
      print "http://" $1 " " mac
    }' "$hosts" | sort
}

# Lines of a file without the CR that the Windows C library writes before each LF.
lines() { tr -d '\r' <"$1"; }

# start_scan NAME [ARGS...]: starts the program in the background, its output in NAME.out/.err.
start_scan() {
  local name=$1
  shift
  out=$work/$name.out
  err=$work/$name.err
  echo "== $name: wine vantrel-scan.exe $*"
  timeout -k 5 "$search_limit" wine "$scan" "$@" >"$out" 2>"$err" &
  child=$!
}

# Waits for the program that start_scan started, sets status and shows what it printed.
finish_scan() {
  wait "$child"
  status=$?
  child=""
  lines "$out"
  lines "$err"
}

# search NAME FIRST LAST [ARGS...]: runs one search to its end and checks what it printed.
search() {
  local name=$1 first=$2 last=$3 began=$SECONDS units count
  shift 3
  start_scan "$name" "$@"
  finish_scan
  echo "-- exit $status after $((SECONDS - began))s"
  units=$(expected_units "$first" "$last")
  count=$(grep -c . <<<"$units")
  [[ $status -eq 0 ]] || fail "$name: exit status $status, not 0"
  [[ $(lines "$out" | sort) == "$units" ]] || fail "$name: units differ from the lab's:"$'\n'"$units"
  [[ $(lines "$err" | head -1) == "PC IP Address is 10.77.0.1" ]] ||
    fail "$name: the first log line is not the scanner's address"
  lines "$err" | grep -qx "Range is $first to $last" || fail "$name: no line 'Range is $first to $last'"
  [[ $(lines "$err" | tail -1) == *" Finished - $count Vantrel Units Found" ]] ||
    fail "$name: the last log line is not the completion line with $count units"
}

# A range on the lab's link that is down: nothing to search, said so, exit 3.
down_link() {
  start_scan down-link 10.55.0.1 10.55.0.20
  finish_scan
  echo "-- exit $status"
  [[ $status -eq 3 ]] || fail "down link: exit status $status, not 3"
  lines "$err" | grep -q '^Cannot search: ' || fail "down link: no 'Cannot search' line"
}

# Ctrl-C during an automatic search: the workers end, the log says " Cancelled", exit 130.
stop() {
  local waited=0 asked took deadline
  start_scan stop
  until grep -q ' Searching ...' "$err" || ((waited >= 600)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep "$stop_after"
  # timeout passes SIGINT on to Wine, which raises CTRL_C_EVENT in the program.
  asked=$(date +%s%N)
  kill -INT "$child"
  deadline=$((SECONDS + stop_limit))
  while kill -0 "$child" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.05
  done
  took=$((($(date +%s%N) - asked) / 1000000))
  if kill -0 "$child" 2>/dev/null; then
    fail "stop: still running ${stop_limit}s after Ctrl-C"
    kill -TERM "$child" 2>/dev/null
  fi
  finish_scan
  echo "-- exit $status, ${took} ms after Ctrl-C (sent after ${stop_after}s of searching)"
  [[ $status -eq 130 ]] || fail "stop: exit status $status, not 130"
  [[ $(lines "$err" | tail -1) == *" Cancelled" ]] || fail "stop: the last log line is not ' Cancelled'"
  if lines "$err" | grep -q ' Finished - '; then
    fail "stop: the search also finished"
  fi
}

wine_prefix_up 120 || {
  echo "lab_search.sh: making a Wine prefix failed" >&2
  exit 1
}
search automatic 10.77.0.1 10.77.0.254
search cross-subnet 10.77.0.250 10.77.1.80 10.77.0.250 10.77.1.80
down_link
stop
((failures == 0)) || exit 1
echo "lab_search.sh: all searches as expected"
