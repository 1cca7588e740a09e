# Sourced by the Wine runners: a throwaway Wine prefix, made and removed by the caller, who
# must already be inside a network namespace it made itself: every Wine process of the
# prefix (wineboot, wineserver, its services) starts there and reads that namespace's links.
# shellcheck shell=bash

wine_prefix=""

# wine_prefix_up SECONDS: makes a fresh prefix and boots Wine in it within that time.
wine_prefix_up() {
  local limit=$1
  wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX") || return 1
  export WINEPREFIX=$wine_prefix WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: their installers would offer to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Console programs only: no window may open on the caller's display.
  unset DISPLAY WAYLAND_DISPLAY
  timeout -k 5 "$limit" wine wineboot --init >/dev/null 2>&1
}

# Ends every Wine process of the prefix, then removes it; safe to repeat.
wine_prefix_down() {
  [[ -n $wine_prefix ]] || return 0
  WINEPREFIX=$wine_prefix timeout -k 5 20 wineserver -k >/dev/null 2>&1
  WINEPREFIX=$wine_prefix timeout -k 5 20 wineserver -w >/dev/null 2>&1
  rm -rf "$wine_prefix"
  wine_prefix=""
}
