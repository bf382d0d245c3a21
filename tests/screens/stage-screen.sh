#!/bin/bash
# Runs the tests' stage program's screen checks on a private virtual screen of the given size:
#   stage-screen.sh <build dir> <width>x<height>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: stage-screen.sh <build dir> <size>}
size=${2:?usage: stage-screen.sh <build dir> <size>}
kv_private_screen "$build" "$size" || exit 1
stage=$build/tests/programs/stageapp.exe
capture=$build/tests/tools/dbgcapture.exe
output=$build/test-output/stageapp-$size.txt

wine "$capture" "$output" "$stage" check </dev/null >/dev/null 2>&1
code=$?
tr -d '\r' <"$output"
echo "stageapp exit code $code"
[ "$code" -eq 1 ]
