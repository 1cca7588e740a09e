#!/usr/bin/env bash
# Builds and removes the network lab: a scanner namespace with a bridge and one namespace per host.
#
#   lab.sh up PREFIX               build the lab (removes what it made if a step fails)
#   lab.sh down PREFIX             remove every namespace named PREFIX-...; safe to repeat
#   lab.sh exec PREFIX CMD...      run CMD in the scanner's namespace
#   lab.sh lossy PREFIX IP PERCENT drop PERCENT of IP's ARP replies (0 removes the rule)
#
# Scanner namespace PREFIX-s:
#   lab0  bridge, 10.77.0.1/16, MAC 02:77:00:00:00:01, the default route; one port per host
#   aux0  a second link, up, 10.66.0.1/24, ARP off; listed by the kernel before lab0
#   off0  a link that is down, 10.55.0.1/24
# Host namespaces PREFIX-h01 ... (line order of hosts.tsv): eth0 with the host's MAC and
# address on 10.77.0.0/16; their kernels answer ARP. 10.77.0.99 belongs to nobody.
#
# Needs root, or root inside `unshare --user --map-root-user --net --mount` with a private
# tmpfs on /run (run_lab.sh sets that up). Nothing here touches the machine's own links.
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"  # nft lives there, and a user's PATH may lack it

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
hosts_file=${VANTREL_LAB_HOSTS:-$here/hosts.tsv}
step_limit=120  # seconds for up, down or lossy; a hung `ip` must not hang the caller

usage() {
  sed -n '4,7p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,3\}//' >&2
  exit 2
}

check_prefix() {
  # Namespace names carry the prefix; keep it short and plain so names stay valid.
  [[ ${1:-} =~ ^[a-z][a-z0-9]{0,15}$ ]] || {
    echo "lab.sh: prefix must be 1-16 lower-case letters or digits, starting with a letter" >&2
    exit 2
  }
}

host_lines() { grep -v -e '^#' -e '^[[:space:]]*$' "$hosts_file"; }

lab_namespaces() {
  ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^$1-(s|h[0-9]+)$" || true
}

down() {
  local prefix=$1 ns
  for ns in $(lab_namespaces "$prefix"); do
    ip netns delete "$ns" 2>/dev/null || true
  done
  [[ -z $(lab_namespaces "$prefix") ]]
}

up() {
  local prefix=$1 scan="$1-s" index=0 ip mac ns port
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
  ip -n "$scan" addr add 10.77.0.1/16 dev lab0
  ip -n "$scan" route add default dev lab0

  while IFS=$'\t' read -r ip mac _; do
    index=$((index + 1))
    ns=$(printf '%s-h%02d' "$prefix" "$index")
    port=$(printf 'p%02d' "$index")
    ip netns add "$ns"
    ip -n "$scan" link add "$port" type veth peer name eth0 netns "$ns"
    ip -n "$scan" link set "$port" master lab0 up
    ip -n "$ns" link set eth0 address "$mac" up
    ip -n "$ns" addr add "$ip/16" dev eth0
    ip -n "$ns" link set lo up
  done < <(host_lines)
  trap - ERR INT TERM
  echo "lab $prefix: scanner 10.77.0.1 and $index hosts"
}

lossy() {
  local prefix=$1 wanted=$2 percent=$3 index=0 ip ns=""
  [[ $percent =~ ^[0-9]+$ && $percent -le 100 ]] || {
    echo "lab.sh: PERCENT must be 0 to 100" >&2
    return 2
  }
  while IFS=$'\t' read -r ip _; do
    index=$((index + 1))
    if [[ $ip == "$wanted" ]]; then
      ns=$(printf '%s-h%02d' "$prefix" "$index")
    fi
  done < <(host_lines)
  [[ -n $ns ]] || {
    echo "lab.sh: $wanted is not a lab host" >&2
    return 2
  }
  # The kernel here has no netem: an nftables rule on the host's ARP output drops replies.
  # Declaring the table first makes the delete safe when it does not exist yet.
  if ((percent == 0)); then
    ip netns exec "$ns" nft -f - <<<"table arp vantrel_loss {}
delete table arp vantrel_loss"
  else
    local rule="numgen random mod 100 < $percent drop"
    ((percent < 100)) || rule="drop"
    ip netns exec "$ns" nft -f - <<<"table arp vantrel_loss {}
delete table arp vantrel_loss
table arp vantrel_loss {
  chain out {
    type filter hook output priority 0; policy accept;
    $rule
  }
}"
  fi
}

command=${1:-}
prefix=${2:-}
case $command in
  up | down | lossy)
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
