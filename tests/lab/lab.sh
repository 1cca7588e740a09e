#!/usr/bin/env bash
# Builds and removes the network lab: a scanner namespace with a bridge and one namespace per host.
#
#   lab.sh up PREFIX               build the lab (removes what it made if a step fails)
#   lab.sh down PREFIX             remove every namespace named PREFIX-...; safe to repeat
#   lab.sh exec PREFIX CMD...      run CMD in the scanner's namespace
#   lab.sh lossy PREFIX IP LOSS    drop IP's ARP replies: LOSS is a percent (0 removes the
#                                  rule) or "alternate" (the first, third, ... reply)
#   lab.sh slow PREFIX RESPONDER   start RESPONDER (slow_responder) for each late-answering host
#                                  of slow_hosts.tsv; "off" instead of RESPONDER ends them
#   lab.sh hostile PREFIX RESPONDER MODE  start RESPONDER (hostile_responder) for each host of
#                                  hostile_hosts.tsv whose mode is MODE (claim or proxy);
#                                  `lab.sh hostile PREFIX off` ends them
#   lab.sh link PREFIX STATE       set the scanner's lab0 "down", "unaddressed" (its address
#                                  removed) or "restored" (up, its address, the default route)
#
# Scanner namespace PREFIX-s:
#   lab0  bridge, 10.77.0.1/16, MAC 02:77:00:00:00:01, the default route; one port per host
#   aux0  a second link, up, 10.66.0.1/24, ARP off; listed by the kernel before lab0
#   off0  a link that is down, 10.55.0.1/24
# Host namespaces PREFIX-h01 ... (line order of hosts.tsv): eth0 with the host's MAC and
# address on 10.77.0.0/16; their kernels answer ARP. 10.77.0.99 belongs to nobody.
# Slow host namespaces PREFIX-d01 ... (line order of slow_hosts.tsv): the same, but with their
# kernels' ARP off, so they are dead until `slow` starts a slow_responder in each. (Namespaces
# are made here, not by `slow`: one made inside `exec` would be known only inside it.)
# Hostile host namespaces PREFIX-x01 ... (line order of hostile_hosts.tsv): the same, dead
# until `hostile` starts a hostile_responder in those of one mode.
#
# Needs root, or root inside `unshare --user --map-root-user --net --mount` with a private
# tmpfs on /run (run_lab.sh sets that up). Nothing here touches the machine's own links.
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"  # nft lives there, and a user's PATH may lack it

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
hosts_file=${VANTREL_LAB_HOSTS:-$here/hosts.tsv}
slow_hosts_file=$here/slow_hosts.tsv
hostile_hosts_file=$here/hostile_hosts.tsv
step_limit=120 # seconds for every step but exec; a hung `ip` must not hang the caller
responder_life=900 # seconds a responder lives if nobody ends it; run_lab.sh takes 500
scanner_address=10.77.0.1/16 # on lab0

usage() {
  sed -n '4,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,3\}//' >&2
  exit 2
}

check_prefix() {
  # Namespace names carry the prefix; keep it short and plain so names stay valid.
  [[ ${1:-} =~ ^[a-z][a-z0-9]{0,15}$ ]] || {
    echo "lab.sh: prefix must be 1-16 lower-case letters or digits, starting with a letter" >&2
    exit 2
  }
}

host_lines() { grep -v -e '^#' -e '^[[:space:]]*$' "${1:-$hosts_file}"; }

lab_namespaces() {
  ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^$1-(s|h[0-9]+|d[0-9]+|x[0-9]+)$" || true
}

slow_namespaces() { lab_namespaces "$1" | grep -E -- "-d[0-9]+$" || true; }
hostile_namespaces() { lab_namespaces "$1" | grep -E -- "-x[0-9]+$" || true; }

# Ends the responders in the namespaces given: they would outlive the namespaces.
responders_off() {
  local ns pids tries
  for ns in "$@"; do
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    [[ -n $pids ]] || continue
    # shellcheck disable=SC2086  # one id per word
    kill -TERM $pids 2>/dev/null || true
    for ((tries = 0; tries < 50; tries++)); do
      [[ -z $(ip netns pids "$ns" 2>/dev/null) ]] && break
      sleep 0.1
    done
    [[ -z $(ip netns pids "$ns" 2>/dev/null) ]] || return 1
  done
}

down() {
  local prefix=$1 ns
  # shellcheck disable=SC2046  # one namespace per word
  responders_off $(slow_namespaces "$prefix") $(hostile_namespaces "$prefix") || true
  for ns in $(lab_namespaces "$prefix"); do
    ip netns delete "$ns" 2>/dev/null || true
  done
  [[ -z $(lab_namespaces "$prefix") ]]
}

# Makes host namespace NS on the scanner's bridge through port PORT, with MAC and IP.
add_host() {
  local prefix=$1 ns=$2 port=$3 mac=$4 ip=$5
  ip netns add "$ns"
  ip -n "$prefix-s" link add "$port" type veth peer name eth0 netns "$ns"
  ip -n "$prefix-s" link set "$port" master lab0 up
  ip -n "$ns" link set eth0 address "$mac" up
  ip -n "$ns" addr add "$ip/16" dev eth0
  ip -n "$ns" link set lo up
}

# Makes host namespace PREFIX-Knn, port Knn, for the nth host of FILE (K a letter), with its
# kernel's ARP off: dead until a responder answers for it.
add_dead_hosts() {
  local prefix=$1 letter=$2 file=$3 index=0 ip mac ns
  while IFS=$'\t' read -r ip mac _; do
    index=$((index + 1))
    ns=$(printf '%s-%s%02d' "$prefix" "$letter" "$index")
    add_host "$prefix" "$ns" "$(printf '%s%02d' "$letter" "$index")" "$mac" "$ip"
    ip -n "$ns" link set eth0 arp off
  done < <(host_lines "$file")
}

up() {
  local prefix=$1 scan="$1-s" index=0 ip mac
  if [[ -n $(lab_namespaces "$prefix") ]]; then
    echo "lab.sh: a lab named $prefix exists already; run: lab.sh down $prefix" >&2
    return 1
  fi
  trap 'down "$prefix" >/dev/null 2>&1 || true' ERR INT TERM

  ip netns add "$scan"
  ip -n "$scan" link set lo up
  ip -n "$scan" link add aux0 type bridge
  ip -n "$scan" link set aux0 arp off up
  ip -n "$scan" addr add 10.66.0.1/24 dev aux0
  ip -n "$scan" link add off0 type bridge
  ip -n "$scan" addr add 10.55.0.1/24 dev off0
  ip -n "$scan" link add lab0 type bridge forward_delay 0 stp_state 0
  ip -n "$scan" link set lab0 address 02:77:00:00:00:01 up
  ip -n "$scan" addr add "$scanner_address" dev lab0
  ip -n "$scan" route add default dev lab0

  while IFS=$'\t' read -r ip mac _; do
    index=$((index + 1))
    add_host "$prefix" "$(printf '%s-h%02d' "$prefix" "$index")" "$(printf 'p%02d' "$index")" \
      "$mac" "$ip"
  done < <(host_lines)
  add_dead_hosts "$prefix" d "$slow_hosts_file"
  add_dead_hosts "$prefix" x "$hostile_hosts_file"
  trap - ERR INT TERM
  echo "lab $prefix: scanner 10.77.0.1, $(host_lines | wc -l) hosts," \
    "$(host_lines "$slow_hosts_file" | wc -l) slow and" \
    "$(host_lines "$hostile_hosts_file" | wc -l) hostile host(s)"
}

# Whether STEP (slow or hostile) may start RESPONDER in the namespaces NS...: it is an
# executable file and none of them runs a responder yet.
may_start() {
  local step=$1 prefix=$2 responder=$3 ns
  shift 3
  [[ -x $responder ]] || {
    echo "lab.sh: $responder is not an executable ${step}_responder" >&2
    return 2
  }
  for ns in "$@"; do
    [[ -z $(ip netns pids "$ns") ]] || {
      echo "lab.sh: $ns answers already; run: lab.sh $step $prefix off" >&2
      return 1
    }
  done
}

slow() {
  local prefix=$1 responder=$2 index=0 ip delay
  if [[ $responder == off ]]; then
    # shellcheck disable=SC2046  # one namespace per word
    responders_off $(slow_namespaces "$prefix")
    return
  fi
  # shellcheck disable=SC2046  # one namespace per word
  may_start slow "$prefix" "$responder" $(slow_namespaces "$prefix") || return
  trap 'responders_off $(slow_namespaces "$prefix") >/dev/null 2>&1 || true' ERR INT TERM
  while IFS=$'\t' read -r ip _ _ delay; do
    index=$((index + 1))
    # It returns once it listens, leaving itself running in the namespace.
    ip netns exec "$(printf '%s-d%02d' "$prefix" "$index")" "$responder" eth0 "$ip" "$delay" \
      "$responder_life" </dev/null
  done < <(host_lines "$slow_hosts_file")
  trap - ERR INT TERM
}

hostile() {
  local prefix=$1 responder=$2 wanted=${3:-} index=0 mode claim
  local -a args
  if [[ $responder == off ]]; then
    # shellcheck disable=SC2046  # one namespace per word
    responders_off $(hostile_namespaces "$prefix")
    return
  fi
  [[ $wanted == claim || $wanted == proxy ]] || {
    echo "lab.sh: MODE must be claim or proxy" >&2
    return 2
  }
  # The hostile hosts share a MAC: one mode at a time.
  # shellcheck disable=SC2046  # one namespace per word
  may_start hostile "$prefix" "$responder" $(hostile_namespaces "$prefix") || return
  trap 'responders_off $(hostile_namespaces "$prefix") >/dev/null 2>&1 || true' ERR INT TERM
  while IFS=$'\t' read -r _ _ _ mode claim; do
    index=$((index + 1))
    [[ $mode == "$wanted" ]] || continue
    args=("$mode" eth0)
    if [[ $mode == claim ]]; then
      args+=("$claim")
    fi
    # It returns once it listens, leaving itself running in the namespace.
    ip netns exec "$(printf '%s-x%02d' "$prefix" "$index")" "$responder" "${args[@]}" \
      "$responder_life" </dev/null
  done < <(host_lines "$hostile_hosts_file")
  trap - ERR INT TERM
}

# Takes the scanner's lab0 away from a search in one of two ways, or gives it back as `up` made
# it (a link that went down, or lost its only address, lost its routes too).
scanner_link() {
  local scan="$1-s" state=$2
  case $state in
    down) ip -n "$scan" link set lab0 down ;;
    unaddressed) ip -n "$scan" addr del "$scanner_address" dev lab0 ;;
    restored)
      ip -n "$scan" link set lab0 up
      ip -n "$scan" addr replace "$scanner_address" dev lab0
      ip -n "$scan" route replace default dev lab0
      ;;
    *)
      echo "lab.sh: STATE must be down, unaddressed or restored" >&2
      return 2
      ;;
  esac
}

# The namespace of the lab host with address IP, ordinary or slow; empty if none has it.
host_namespace() {
  local prefix=$1 wanted=$2 kind file index ip
  for kind in h d; do
    file=$hosts_file
    [[ $kind == d ]] && file=$slow_hosts_file
    index=0
    while IFS=$'\t' read -r ip _; do
      index=$((index + 1))
      if [[ $ip == "$wanted" ]]; then
        printf '%s-%s%02d' "$prefix" "$kind" "$index"
        return
      fi
    done < <(host_lines "$file")
  done
}

lossy() {
  local prefix=$1 wanted=$2 loss=$3 ns rule
  if [[ $loss == alternate ]]; then
    rule="numgen inc mod 2 == 0 drop"  # counts from 0: drops the first reply, passes the second
  elif [[ $loss =~ ^[0-9]+$ && $loss -le 100 ]]; then
    rule="numgen random mod 100 < $loss drop"
    ((loss < 100)) || rule="drop"
  else
    echo "lab.sh: LOSS must be 0 to 100 or alternate" >&2
    return 2
  fi
  ns=$(host_namespace "$prefix" "$wanted")
  [[ -n $ns ]] || {
    echo "lab.sh: $wanted is not a lab host" >&2
    return 2
  }
  # The kernel here has no netem: an nftables rule on the host's egress drops ARP it sends,
  # whether its kernel or a slow_responder's packet socket sends it. Declaring the table first
  # makes the delete safe when it does not exist yet.
  if [[ $loss == 0 ]]; then
    ip netns exec "$ns" nft -f - <<<"table netdev vantrel_loss {}
delete table netdev vantrel_loss"
  else
    ip netns exec "$ns" nft -f - <<<"table netdev vantrel_loss {}
delete table netdev vantrel_loss
table netdev vantrel_loss {
  chain out {
    type filter hook egress device \"eth0\" priority 0; policy accept;
    ether type arp $rule
  }
}"
  fi
}

command=${1:-}
prefix=${2:-}
case $command in
  up | down | lossy | slow | hostile | link)
    check_prefix "$prefix"
    if [[ -z ${VANTREL_LAB_STEP_TIMED:-} ]]; then
      exec timeout -k 5 "$step_limit" env VANTREL_LAB_STEP_TIMED=1 bash "${BASH_SOURCE[0]}" "$@"
    fi
    case $command in
      up) up "$prefix" ;;
      down) down "$prefix" ;;
      lossy)
        [[ $# -eq 4 ]] || usage
        lossy "$prefix" "$3" "$4"
        ;;
      slow)
        [[ $# -eq 3 ]] || usage
        slow "$prefix" "$3"
        ;;
      hostile)
        [[ $# -eq 4 || ($# -eq 3 && $3 == off) ]] || usage
        hostile "$prefix" "$3" "${4:-}"
        ;;
      link)
        [[ $# -eq 3 ]] || usage
        scanner_link "$prefix" "$3"
        ;;
    esac
    ;;
  exec)
    check_prefix "$prefix"
    [[ $# -ge 3 ]] || usage
    shift 2
    exec ip netns exec "$prefix-s" "$@"
    ;;
  *) usage ;;
esac
