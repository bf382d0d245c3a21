#!/bin/bash
# The twelve bitmap fonts (System/Fonts/*.kvf), rendered from DejaVu Sans by tools/kvfgen.
. "$(dirname "$0")/lib.sh"
# The build makes the font tool and names it in KV_KVFGEN.
mkdir -p "$root/System/Fonts"
"${KV_KVFGEN:?the build (tools/kvfgen/CMakeLists.txt) sets KV_KVFGEN}" --all "$root/System/Fonts" >/dev/null
