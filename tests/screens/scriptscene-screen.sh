#!/bin/bash
# Runs the scripted page in the scene host program on a private virtual screen of its own, so
# that no other test's window covers what it reads from the window:
#   scriptscene-screen.sh <build dir>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: scriptscene-screen.sh <build dir>}
size=1024x768
kv_private_screen "$build" "$size" || exit 1

export KV_PRIVATE_SCREEN=1
wine "$build/tests/test_app.exe" --gtest_filter='XScriptSceneHost.*' \
  </dev/null 2>&1 | tr -d '\r' | tee "$build/test-output/scriptscene-screen.txt" | grep -v '^$'
exit "${PIPESTATUS[0]}"
