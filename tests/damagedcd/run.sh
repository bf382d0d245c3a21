#!/bin/bash
# Runs the damaged-CD sweep on a private virtual screen with one Wine server for every case:
#   run.sh <build dir> [damagedcd options, e.g. --only Fonts]
# KV_DAMAGED_JOBS sets how many cases run at once (default: the number of cores). The cases'
# data roots (hard links to the generated CD) are removed here, from outside Wine.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../screens/screen-env.sh"
build=$(cd "${1:?usage: run.sh <build dir> [options]}" && pwd) || exit 2
shift
work=$build/damaged-work
rm -rf "$work"
kv_private_screen "$build" 1600x1200 || exit 1

wine "$build/tests/damagedcd/damagedcd.exe" "$here/walks.txt" --jobs "${KV_DAMAGED_JOBS:-$(nproc)}" "$@" \
  </dev/null 2>&1 | tr -d '\r' &
sweep=$!
# Finished cases are moved to done/ by the runner.
while kill -0 "$sweep" 2>/dev/null; do
  rm -rf "$work/done/"*
  sleep 5
done
wait "$sweep"
status=$?
rm -rf "$work"
exit $status
