#!/bin/bash
# The twelve bitmap fonts (System/Fonts/*.kvf), rendered from DejaVu Sans by tools/kvfgen.
. "$(dirname "$0")/lib.sh"
"$tools/kvfgen/build.sh" "$work/bin" >/dev/null
mkdir -p "$root/System/Fonts"
"$work/bin/kvfgen" --all "$root/System/Fonts" >/dev/null
