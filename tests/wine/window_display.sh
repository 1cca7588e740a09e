# Sourced by the window tests: an Xvfb display of their own and a throwaway Wine prefix whose
# programs open their windows on it. The caller must already be inside a network namespace it
# made itself: Xvfb and every Wine process of the prefix (wineboot too) start there.
# shellcheck shell=bash

# shellcheck source=wine_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

display_xvfb=""
display_dir=""

# display_up SECONDS: starts Xvfb, makes the prefix within that time, exports DISPLAY.
display_up() {
  local limit=$1 waited=0
  command -v Xvfb >/dev/null || {
    echo "window_display.sh: Xvfb is missing (Debian: xvfb)" >&2
    return 1
  }
  display_dir=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-display.XXXXXX") || return 1
  # Xvfb picks a free display number and writes it to the file; no TCP, only local sockets.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_dir/number" \
    >"$display_dir/xvfb.log" 2>&1 &
  display_xvfb=$!
  until [[ -s $display_dir/number ]] || ((waited >= 100)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  [[ -s $display_dir/number ]] || {
    echo "window_display.sh: Xvfb did not start" >&2
    return 1
  }
  wine_prefix_up "$limit" || return 1
  # wineboot ran without a display, and its wineserver would keep the windows off this one.
  timeout -k 5 20 wineserver -k >/dev/null 2>&1
  timeout -k 5 20 wineserver -w >/dev/null 2>&1
  DISPLAY=":$(tr -d '[:space:]' <"$display_dir/number")"
  export DISPLAY
}

# Ends the prefix's processes and Xvfb and removes what display_up made; safe to repeat.
display_down() {
  wine_prefix_down
  if [[ -n $display_xvfb ]]; then
    kill -TERM "$display_xvfb" 2>/dev/null
    wait "$display_xvfb" 2>/dev/null
    display_xvfb=""
  fi
  [[ -z $display_dir ]] || rm -rf "$display_dir"
  display_dir=""
}
