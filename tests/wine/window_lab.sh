#!/usr/bin/env bash
# The window program under Wine and Xvfb in the lab, driven with the mouse: run_lab.sh builds
# the lab and starts this script in the scanner's namespace, where its display and Wine prefix
# are made too.
#
#   VANTREL_WINDOW_PROBE=build-windows/tests/wine/window_probe.exe \
#     run_lab.sh tests/wine/window_lab.sh build-windows/vantrel-scanner.exe
#
# Presses Start Search, waits for the completion line, then clicks the first result's MAC text
# and right-clicks its link (neither may open anything) and left-clicks its link, which must
# hand exactly that unit's address to the browser: a stand-in xdg-open, first in PATH, at the
# end of Wine's browser bridge. VANTREL_SCREENSHOT=FILE.png keeps a picture of the window.
set -u -o pipefail
export PATH="$PATH:/usr/sbin:/sbin"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scanner=${VANTREL_SCAN:-}
hosts=${VANTREL_LAB_HOSTS:-}
probe=${VANTREL_WINDOW_PROBE:-}
screenshot=${VANTREL_SCREENSHOT:-}
boot_limit=120   # seconds for making the prefix
start_limit=60   # seconds for the window to appear
search_limit=150 # seconds for the search; an automatic one takes about 45 s under Wine
open_limit=30    # seconds for a clicked link to reach the browser
quiet_time=5     # seconds a click that opens nothing is given to open something all the same

if [[ -z $scanner || ! -f $scanner || -z $hosts || ! -f $hosts || -z $probe || ! -f $probe ]]; then
  echo "window_lab.sh: run it through tests/lab/run_lab.sh with VANTREL_WINDOW_PROBE set" >&2
  exit 2
fi
for tool in xdotool import; do
  command -v "$tool" >/dev/null || {
    echo "SKIPPED: $tool is missing (Debian: xdotool, imagemagick)"
    exit 77
  }
done

# shellcheck source=window_display.sh
source "$here/window_display.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-window-lab.XXXXXX") || exit 1
child=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  display_down
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAILED: $*"
  exit 1
}

# The browser Wine hands a web address to: it only writes the address down.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<STAND_IN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STAND_IN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# probe ARGS...: what window_probe.exe reads from the window, without CRs.
desktop=vantrel
probe() { timeout -k 5 30 wine "$probe" "$desktop" "$@" 2>/dev/null | tr -d '\r'; }

# until_true SECONDS COMMAND...: runs COMMAND every half second until it succeeds.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}

# click BUTTON X Y: a click of mouse button BUTTON (1 left, 3 right) at screen point X Y.
click() { xdotool mousemove --sync "$2" "$3" click "$1"; }

window_exists() { probe frame >/dev/null; }
search_finished() { probe log | grep -q ' Finished - '; }
opened_something() { [[ -s $work/opened ]]; }

display_up "$boot_limit" || fail "making the display and the Wine prefix failed"
# Wine draws the caption buttons with Marlett, which Debian ships apart (fonts-wine) where this
# Wine does not look for it.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
# A Wine desktop as large as the screen: Wine draws the window's frame and caption itself, as
# Windows does.
wine explorer "/desktop=$desktop,1024x768" "$scanner" >"$work/scanner.log" 2>&1 &
child=$!
until_true "$start_limit" window_exists || fail "no window after ${start_limit}s"
echo "== the window is open: $(probe frame)"

# shellcheck disable=SC2046  # the probe's "x y"
click 1 $(probe button StartThread)
until_true "$search_limit" search_finished || fail "no completion line after ${search_limit}s"
echo "== status log"
probe log
echo "== results"
probe results

# Taken before the clicks, which leave the caret in the link.
if [[ -n $screenshot ]]; then
  xdotool mousemove --sync 1000 700 # the pointer out of the picture
  read -r left top width height < <(probe frame)
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$screenshot" ||
    fail "no screenshot"
  echo "== screenshot: $screenshot"
fi

first=$(probe results | head -1)
address=${first%% *}
units=$(awk -F'\t' '!/^#/ && $3 == "unit" { print "http://" $1 }' "$hosts")
grep -qxF -- "$address" <<<"$units" || fail "the first result '$first' is no lab unit"

# shellcheck disable=SC2046
click 1 $(probe mac 0)
# shellcheck disable=SC2046
click 3 $(probe link 0)
sleep "$quiet_time"
opened_something && fail "a click on the MAC text or a right click opened: $(cat "$work/opened")"

# shellcheck disable=SC2046
click 1 $(probe link 0)
until_true "$open_limit" opened_something || fail "the link click opened nothing in ${open_limit}s"
sleep 1 # a second opening would come now
# Wine's browser bridge writes the scheme in lower case and ends the address with a "/".
expected="${address,,}/"
[[ $(cat "$work/opened") == "$expected" ]] ||
  fail "the browser got '$(cat "$work/opened")', not '$expected'"
echo "== the link of '$first' opened $expected"

echo "window_lab.sh: the search and the link clicks went as expected"
