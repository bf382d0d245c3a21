# Sourced by the screen checks: kv_private_screen <build dir> <width>x<height> brings up a
# private virtual screen of that size with a Wine prefix and server of its own (one server
# shows one screen), all ended when the script exits.
. "$(dirname "${BASH_SOURCE[0]}")/../tools/wine-env.sh"

kv_private_screen() {
  local build=$1 size=$2
  kv_wine_env "$build"
  export WINEPREFIX=$build/wineprefix-screen-$size
  mkdir -p "$build/test-output"
  KV_SCREEN_XVFB=
  trap 'wineserver -k 2>/dev/null; [ -n "$KV_SCREEN_XVFB" ] && kill "$KV_SCREEN_XVFB" 2>/dev/null; true' EXIT
  kv_start_xvfb "$size" || return 1
  KV_SCREEN_XVFB=$KV_XVFB_PID
  kv_wine_prefix
  kv_start_wineserver
  kv_wine_managed N
}
