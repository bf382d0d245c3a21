#!/bin/sh
# Builds the host font tools natively: build.sh <outdir>  ->  <outdir>/kvfgen, <outdir>/kvfview
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: build.sh <outdir>}
mkdir -p "$out"
flags="-std=c++17 -O2 -Wall -Wextra"
g++ $flags $(pkg-config --cflags freetype2) -o "$out/kvfgen" "$here/kvfgen.cpp" $(pkg-config --libs freetype2)
g++ $flags -o "$out/kvfview" "$here/kvfview.cpp"
