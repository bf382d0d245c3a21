#!/bin/bash
# Runs the menu's and the splash's placement checks (in-process and the real program) on a private virtual
# screen of the given size:
#   menu-screen.sh <build dir> <width>x<height>
set -u
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen-env.sh"
build=${1:?usage: menu-screen.sh <build dir> <size>}
size=${2:?usage: menu-screen.sh <build dir> <size>}
kv_private_screen "$build" "$size" || exit 1

wine "$build/tests/test_app.exe" \
  --gtest_filter='PresentationStart.PlacesTheWindowForTheScreen:VantoraProgram.StartsShowsItsWindowAndEndsWithNothingLeaked:Splash.WindowIsCentredFramelessAndWithoutInput' \
  </dev/null 2>&1 | tr -d '\r' | tee "$build/test-output/menu-screen-$size.txt" | grep -v '^$'
exit "${PIPESTATUS[0]}"
