#!/bin/bash
# Walks the menu program with the real mouse on a private virtual screen of the given size:
#   menu-walk.sh <build dir> <width>x<height>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: menu-walk.sh <build dir> <size>}
size=${2:?usage: menu-walk.sh <build dir> <size>}
kv_private_screen "$build" "$size" || exit 1

KV_WALK_SCREEN=1 wine "$build/tests/test_app.exe" --gtest_filter='VantoraWalk.*' \
  </dev/null 2>&1 | tr -d '\r' | tee "$build/test-output/menu-walk-$size.txt" | grep -v '^$'
exit "${PIPESTATUS[0]}"
