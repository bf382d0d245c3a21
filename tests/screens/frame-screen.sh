#!/bin/bash
# Runs the menu program's frame and gallery checks, which move the real pointer, press real
# keys and read the screen, on a private virtual screen of their own, so that no other test's
# window or pointer is in the way:
#   frame-screen.sh <build dir>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: frame-screen.sh <build dir>}
size=1152x864
kv_private_screen "$build" "$size" || exit 1

export KV_PRIVATE_SCREEN=1
wine "$build/tests/test_app.exe" --gtest_filter='VantoraFrame.*:VantoraGallery.*' \
  </dev/null 2>&1 | tr -d '\r' | tee "$build/test-output/frame-screen.txt" | grep -v '^$'
exit "${PIPESTATUS[0]}"
