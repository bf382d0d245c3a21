#!/bin/bash
# Runs application tests that need a screen of their own (they move the real pointer, press real
# keys or read the screen) on a private virtual screen of the given size, with their output kept
# in test-output/<log>.txt:
#   app-screen.sh <build dir> <width>x<height> <log> <gtest filter>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: app-screen.sh <build dir> <size> <log> <filter>}
size=${2:?usage: app-screen.sh <build dir> <size> <log> <filter>}
log=${3:?usage: app-screen.sh <build dir> <size> <log> <filter>}
filter=${4:?usage: app-screen.sh <build dir> <size> <log> <filter>}
kv_private_screen "$build" "$size" || exit 1

export KV_PRIVATE_SCREEN=1
wine "$build/tests/test_app.exe" --gtest_filter="$filter" \
  </dev/null 2>&1 | tr -d '\r' | tee "$build/test-output/$log.txt" | grep -v '^$'
exit "${PIPESTATUS[0]}"
