#!/bin/bash
# Runs the tests' stage program's screen checks on a private virtual screen of the given
# size, with a Wine prefix and server of that screen's own (one server shows one screen):
#   stage-screen.sh <build dir> <width>x<height>
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../tools/wine-env.sh"
build=${1:?usage: stage-screen.sh <build dir> <size>}
size=${2:?usage: stage-screen.sh <build dir> <size>}

kv_wine_env "$build"
export WINEPREFIX=$build/wineprefix-screen-$size
stage=$build/tests/programs/stageapp.exe
capture=$build/tests/tools/dbgcapture.exe
output=$build/test-output/stageapp-$size.txt
mkdir -p "$build/test-output"

xvfb=
cleanup() {
  wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  return 0
}
trap cleanup EXIT
kv_start_xvfb "$size" || exit 1
xvfb=$KV_XVFB_PID
kv_wine_prefix
kv_start_wineserver
kv_wine_managed N

wine "$capture" "$output" "$stage" check </dev/null >/dev/null 2>&1
code=$?
tr -d '\r' <"$output"
echo "stageapp exit code $code"
[ "$code" -eq 1 ]
